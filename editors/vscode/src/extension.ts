// Starts `glossmill-cli lsp` for the BASIC files of the workspace: its findings appear
// as diagnostics, its fixes as quick fixes.
import * as vscode from 'vscode';
import { LanguageClient, LanguageClientOptions, ServerOptions, TransportKind } from 'vscode-languageclient/node';

const extensions = 'bas,bi,bm,inc,frm,cls,ctl,dsr,twin,pb,pbi,pbf';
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

export async function activate(context: vscode.ExtensionContext): Promise<void> {
    const command = vscode.workspace.getConfiguration('glossmill').get<string>('path', 'glossmill-cli');
    const serverOptions: ServerOptions = { command, args: ['lsp'], transport: TransportKind.stdio };
    const clientOptions: LanguageClientOptions = {
        // Files by their extension in any letter case, whatever language another
        // extension gives them.
        documentSelector: [
            { scheme: 'file', pattern: `**/*.{${extensions},${extensions.toUpperCase()}}` },
            { scheme: 'untitled', language: 'basic' },
        ],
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
            `Glossmill: cannot start '${command} lsp' (set glossmill.path): ${String(error)}`);
    }
}

export async function deactivate(): Promise<void> {
    if (client) await client.stop();
}
