// Builds what the package ships besides the server: the extension and the language client
// bundled into dist/extension.js, the client's helper script beside it, the licences of
// the bundled packages (dist/NOTICES.txt) and the icon. Plain CommonJS, for Node.js 18.
'use strict';
const esbuild = require('esbuild');
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const dist = path.join(__dirname, 'dist');

// The package.json folder of every package a bundled file came from.
function bundledPackages(metafile) {
    const folders = new Set();
    for (const input of Object.keys(metafile.inputs)) {
        const parts = input.split('/');
        const at = parts.lastIndexOf('node_modules');
        if (at < 0) continue;
        const length = parts[at + 1].startsWith('@') ? 3 : 2;
        folders.add(parts.slice(0, at + length).join('/'));
    }
    return [...folders].sort();
}

// Each bundled package's name, version and licence text: minified code keeps no notices.
function notices(folders) {
    const blocks = folders.map((folder) => {
        const manifest = JSON.parse(fs.readFileSync(path.join(__dirname, folder, 'package.json'), 'utf8'));
        const licence = fs.readdirSync(path.join(__dirname, folder)).find((f) => /^licen[cs]e/i.test(f));
        if (!licence) throw new Error(`${manifest.name} has no licence file to ship`);
        const text = fs.readFileSync(path.join(__dirname, folder, licence), 'utf8').trim();
        return `${manifest.name} ${manifest.version} (${manifest.license})\n\n${text}\n`;
    });
    return 'The extension\'s code (dist/extension.js) holds these packages:\n\n' +
        blocks.join('\n' + '-'.repeat(72) + '\n\n');
}

async function main() {
    fs.rmSync(dist, { recursive: true, force: true });
    const result = await esbuild.build({
        entryPoints: [path.join(__dirname, 'src', 'extension.ts')],
        outfile: path.join(dist, 'extension.js'),
        bundle: true,
        platform: 'node',
        format: 'cjs',
        target: 'node18',  // VS Code 1.82's Electron runs Node.js 18
        external: ['vscode'],
        minify: true,
        metafile: true,
        logLevel: 'warning',
    });
    fs.writeFileSync(path.join(dist, 'NOTICES.txt'), notices(bundledPackages(result.metafile)));
    // The client kills a server that outlives its stop with this script, found beside
    // the code that runs it.
    const terminate = require.resolve('vscode-languageclient/lib/node/terminateProcess.sh');
    fs.copyFileSync(terminate, path.join(dist, 'terminateProcess.sh'));
    fs.chmodSync(path.join(dist, 'terminateProcess.sh'), 0o755);
    execFileSync('python3', [path.join(__dirname, 'tools', 'make_icon.py'), path.join(__dirname, 'icon.png')],
                 { stdio: 'inherit' });
}

main().catch((error) => {
    console.error(error.message || error);
    process.exit(1);
});
