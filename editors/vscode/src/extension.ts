// Starts `glossmill-cli lsp` for the BASIC files of the workspace: its findings appear
// as diagnostics, its fixes as quick fixes.
import * as fs from 'fs';
import * as path from 'path';
import * as vscode from 'vscode';
import {
    DidOpenTextDocumentNotification, LanguageClient, LanguageClientOptions, Middleware, ServerOptions,
    TransportKind, vsdiag,
} from 'vscode-languageclient/node';
import { documentSelector, isBasicDocument } from './basicFiles';

let client: LanguageClient | undefined;

// The settings the server reads; the program's path is the extension's own.
function serverSettings(): object {
    const config = vscode.workspace.getConfiguration('glossmill');
    return {
        case: config.get<boolean>('case', false),
        numbers: config.get<boolean>('numbers', false),
        ignoreFiles: config.get<string[]>('ignoreFiles', []),
        dialect: config.get<string>('dialect', 'auto'),
        scope: config.get<string>('scope', 'folder'),
    };
}

// glossmill.path when the user set it; else the server packed in the extension for this
// platform; else glossmill-cli from the PATH.
function serverProgram(context: vscode.ExtensionContext): string {
    const setting = vscode.workspace.getConfiguration('glossmill').get<string>('path', '').trim();
    if (setting) return setting;
    const packed = context.asAbsolutePath(
        path.join('server', process.platform === 'win32' ? 'glossmill-cli.exe' : 'glossmill-cli'));
    if (!fs.existsSync(packed)) return 'glossmill-cli';
    if (process.platform !== 'win32') {
        // An install that lost the mode bits leaves the program unrunnable; a read-only
        // install that kept them must not fail here.
        try {
            fs.accessSync(packed, fs.constants.X_OK);
        } catch {
            try {
                fs.chmodSync(packed, 0o755);
            } catch {
                // The start reports it.
            }
        }
    }
    return packed;
}

// Documents with a name other languages use too (.inc, .cls, ...) are given to the server
// only when their text reads as BASIC: at opening, or at a save that makes it so.
function sharedNameFilter(): Middleware {
    const held = new Set<string>();  // documents of the selector the server does not know
    const isHeld = (document: vscode.TextDocument | vscode.Uri) =>
        held.has(('uri' in document ? document.uri : document).toString());
    return {
        didOpen: (document, next) => {
            if (isBasicDocument(document.fileName, document.getText())) return next(document);
            held.add(document.uri.toString());
            return Promise.resolve();
        },
        didChange: (event, next) => (isHeld(event.document) ? Promise.resolve() : next(event)),
        didSave: async (document, next) => {
            if (!isHeld(document)) return next(document);
            if (!client || !isBasicDocument(document.fileName, document.getText())) return;
            held.delete(document.uri.toString());
            await client.sendNotification(DidOpenTextDocumentNotification.type,
                client.code2ProtocolConverter.asOpenTextDocumentParams(document));
        },
        didClose: (document, next) => (held.delete(document.uri.toString()) ? Promise.resolve() : next(document)),
        provideCodeActions: (document, range, context, token, next) =>
            (isHeld(document) ? [] : next(document, range, context, token)),
        provideDiagnostics: (document, previousResultId, token, next) =>
            (isHeld(document) ? { kind: vsdiag.DocumentDiagnosticReportKind.full, items: [] }
                : next(document, previousResultId, token)),
    };
}

export async function activate(context: vscode.ExtensionContext): Promise<void> {
    const command = serverProgram(context);
    const serverOptions: ServerOptions = { command, args: ['lsp'], transport: TransportKind.stdio };
    const clientOptions: LanguageClientOptions = {
        // By name in any letter case, and by the languages BASIC extensions give files,
        // with no language of its own that would take files from them.
        documentSelector: documentSelector(),
        middleware: sharedNameFilter(),
        // The server asks for the file events it needs itself.
        initializationOptions: serverSettings(),
    };
    client = new LanguageClient('glossmill', 'Glossmill', serverOptions, clientOptions);
    context.subscriptions.push(
        vscode.workspace.onDidChangeConfiguration((event) => {
            if (event.affectsConfiguration('glossmill') && client) {
                void client.sendNotification('workspace/didChangeConfiguration', { settings: serverSettings() });
            }
        }),
    );
    try {
        await client.start();
    } catch (error) {
        void vscode.window.showErrorMessage(
            `Glossmill: cannot start '${command} lsp' (glossmill.path names the program): ${String(error)}`);
    }
}

export async function deactivate(): Promise<void> {
    if (client) await client.stop();
}
