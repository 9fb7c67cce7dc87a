#!/usr/bin/env node
// A short session with the server packed in the VS Code extension, as the extension starts
// it (PROGRAM lsp, over standard input and output): initialize, a document with a slip
// opened, its diagnostics, shutdown and exit.
// Usage: node vsix_server.js PROGRAM
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const program = path.resolve(process.argv[2]);
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vsix-server-'));
const uri = `file://${folder}/main.bas`;
const text = 'Dim checkResult As Long\ncheckResult = 1\nIf checkResult > 0 Then Print checkResult\n' +
    'If chekResult = 0 Then End\n';
const server = spawn(program, ['lsp'], { cwd: folder, stdio: ['pipe', 'pipe', 'inherit'] });

function fail(message) {
    console.error(`vsix_server: ${message}`);
    server.kill();
    fs.rmSync(folder, { recursive: true, force: true });
    process.exit(1);
}
const timer = setTimeout(() => fail('no answer within 10 s'), 10000);
let exitExpected = false;
const exited = new Promise((resolve) => server.on('exit', (status, signal) => {
    if (!exitExpected) fail(`the server ended before exit (status ${status}, signal ${signal})`);
    resolve(status);
}));

// A server that ends early breaks the pipe; its exit is what is reported.
server.stdin.on('error', () => {});
function send(message) {
    const body = Buffer.from(JSON.stringify({ jsonrpc: '2.0', ...message }), 'utf8');
    server.stdin.write(`Content-Length: ${body.length}\r\n\r\n`);
    server.stdin.write(body);
}

// The messages of the server's output, each framed by its Content-Length header.
let input = Buffer.alloc(0);
const waiting = [];
server.stdout.on('data', (chunk) => {
    input = Buffer.concat([input, chunk]);
    for (;;) {
        const end = input.indexOf('\r\n\r\n');
        if (end < 0) return;
        const length = /Content-Length: *(\d+)/i.exec(input.subarray(0, end).toString('ascii'));
        if (!length) fail(`a header without Content-Length: ${input.subarray(0, end)}`);
        const size = Number(length[1]);
        if (input.length < end + 4 + size) return;
        const message = JSON.parse(input.subarray(end + 4, end + 4 + size).toString('utf8'));
        input = input.subarray(end + 4 + size);
        const at = waiting.findIndex((w) => w.matches(message));
        if (at >= 0) waiting.splice(at, 1)[0].resolve(message);
    }
});
const next = (matches) => new Promise((resolve) => waiting.push({ matches, resolve }));
const answer = (id) => next((m) => m.id === id && !m.method);

async function session() {
    send({ id: 1, method: 'initialize', params: {
        processId: process.pid, rootUri: `file://${folder}`, capabilities: {},
        workspaceFolders: [{ uri: `file://${folder}`, name: 'test' }] } });
    const init = await answer(1);
    if (!init.result || !init.result.serverInfo || init.result.serverInfo.name !== 'glossmill-cli')
        fail(`initialize answered ${JSON.stringify(init)}`);
    if (!init.result.capabilities.textDocumentSync || !init.result.capabilities.codeActionProvider)
        fail(`the server offers no document sync or code actions: ${JSON.stringify(init.result.capabilities)}`);
    send({ method: 'initialized', params: {} });
    const published = next((m) => m.method === 'textDocument/publishDiagnostics' && m.params.uri === uri);
    send({ method: 'textDocument/didOpen', params: { textDocument: { uri, languageId: 'vb', version: 1, text } } });
    const diagnostics = (await published).params.diagnostics;
    const messages = diagnostics.map((d) => d.message);
    if (messages.length !== 1 || !/^chekResult: used once; did you mean 'checkResult'/.test(messages[0]))
        fail(`the diagnostics of the slip: ${JSON.stringify(diagnostics)}`);
    send({ id: 2, method: 'shutdown' });
    await answer(2);
    exitExpected = true;
    send({ method: 'exit' });
    const status = await exited;
    if (status !== 0) fail(`exit status ${status} after shutdown and exit`);
    clearTimeout(timer);
    fs.rmSync(folder, { recursive: true, force: true });
    console.log(`vsix_server: ${init.result.serverInfo.name} ${init.result.serverInfo.version} answered ` +
                `initialize and reported '${messages[0]}'`);
}

server.on('error', (error) => fail(`cannot start ${program}: ${error.message}`));
session().catch((error) => fail(error.stack || String(error)));
