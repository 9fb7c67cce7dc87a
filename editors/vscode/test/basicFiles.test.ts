// Which documents the extension gives the server: a table of made-up files that share a
// name with BASIC, then every file of the real BASIC corpora with such a name (and the
// others, as a measure of the rule), then the manifest's activation against the lists.
// Usage: npm test [-- CORPUS_FOLDER...]; the default folders are ../shared/dialects and
// ../shared/corpus beside the repository.
import * as assert from 'assert';
import * as fs from 'fs';
import * as path from 'path';
import {
    anyCasePattern, basicExtensions, basicLanguageIds, documentSelector, isBasicDocument, sharedWithBinary,
    sharedWithText,
} from '../src/basicFiles';

let failures = 0;
function check(what: string, ok: boolean): void {
    if (!ok) {
        ++failures;
        console.error(`basicFiles.test: FAILED: ${what}`);
    }
}

interface Case { name: string; file: string; text: string; basic: boolean }
const cases: Case[] = [
    // Other languages' files with BASIC's shared names.
    { name: 'LaTeX class', file: 'thesis.cls', basic: false, text:
        '%% thesis.cls\n%% A class for theses\n\\NeedsTeXFormat{LaTeX2e}\n' +
        '\\ProvidesClass{thesis}[2024/01/01 v1.0]\n\\LoadClass[a4paper]{report}\n\\RequirePackage{geometry}\n' +
        '\\newcommand{\\degree}[1]{\\def\\@degree{#1}}\n' },
    { name: 'PHP include', file: 'config.inc', basic: false, text:
        '<?php\n// Site settings\n$db_host = "localhost";\n$db_name = "shop";\n\nfunction connect($host)\n' +
        '{\n    return new PDO("mysql:host=$host");\n}\n' },
    { name: 'PHP include of arrays', file: 'routes.INC', basic: false, text:
        "<?php\nreturn [\n    'home' => 'HomeController',\n    'cart' => 'CartController',\n" +
        "    'user' => 'UserController',\n];\n" },
    { name: 'Pascal include', file: 'defs.inc', basic: false, text:
        '{ Shared definitions of the unit }\n{$ifdef FPC}\n{$mode objfpc}\n{$endif}\nconst\n  MaxItems = 100;\n' +
        'type\n  TItem = record\n    Name: string;\n  end;\n\nprocedure Clear(var Item: TItem);\n' +
        'begin\n  if Item.Name <> \'\' then\n    Item.Name := \'\';\nend;\n' },
    { name: 'Pascal table of strings', file: 'names.inc', basic: false, text:
        "{ generated, do not edit }\n'none',\n'add','sub',\n'mul',\n'div',\n" },
    { name: 'C include', file: 'opcodes.inc', basic: false, text:
        '/* Opcode table, generated */\n#ifndef OPCODE\n#define OPCODE(name, value)\n#endif\n' +
        'OPCODE(Add, 1)\nOPCODE(Sub, 2)\n#undef OPCODE\n' },
    { name: 'NASM include', file: 'macros.inc', basic: false, text:
        '; common macros\n%define STDOUT 1\n%macro print 2\n    mov eax, 4\n    mov ebx, STDOUT\n%endmacro\n' },
    { name: 'POV-Ray include', file: 'colours.inc', basic: false, text:
        '// Colours\n#declare Red = rgb <1, 0, 0>;\n#declare Green = rgb <0, 1, 0>;\n' },
    { name: 'SQL*Loader control file', file: 'emp.ctl', basic: false, text:
        "LOAD DATA\nINFILE 'emp.dat'\nINTO TABLE emp\nFIELDS TERMINATED BY ','\n(empno, ename, sal)\n" },
    { name: 'shell include', file: 'completion.bash.inc', basic: false, text:
        '# completion for the tool\n_tool() {\n    local cur\n    if [[ $COMP_CWORD -eq 1 ]]; then\n' +
        '        COMPREPLY=( $(compgen -W "list add" -- "$cur") )\n    fi\n}\n' },
    { name: 'empty include', file: 'new.inc', basic: false, text: '' },
    { name: 'MySQL table (binary)', file: 'users.frm', basic: false, text: '\xfe\x01\x0a\x0c\x03\0\0\x10\x01\0\0' },
    { name: 'protocol buffer (binary)', file: 'saved_model.pb', basic: false,
        text: '\x08\x01\x12\x05model\x1a\x03\x08\xe8\x07' + '\x0a\x02\x10\x01'.repeat(8) },
    // BASIC with those names.
    { name: 'VB6 class', file: 'Account.cls', basic: true, text:
        'VERSION 1.0 CLASS\nBEGIN\n  MultiUse = -1  \'True\nEND\nAttribute VB_Name = "Account"\n' },
    { name: 'VB6 form, upper case', file: 'MAIN.FRM', basic: true, text:
        'VERSION 5.00\r\nBegin VB.Form frmMain\r\n   Caption = "Main"\r\nEnd\r\n' },
    { name: 'VB6 user control', file: 'Gauge.Ctl', basic: true, text:
        'VERSION 5.00\nBegin VB.UserControl Gauge\n   ClientHeight = 3600\nEnd\n' },
    { name: 'VBA class without a header', file: 'Range.cls', basic: true, text:
        'Option Explicit\n\nPrivate mItems As Collection\n\nPublic Function Count() As Long\n' +
        '    Count = mItems.Count\nEnd Function\n' },
    { name: 'PowerBASIC include with a comment header', file: 'win32.inc', basic: true, text:
        "'====================\n' Windows declarations\n'====================\n\n%WM_USER = &H400\n" +
        '$APPNAME = "Demo"\nDECLARE FUNCTION GetTickCount LIB "KERNEL32.DLL" ALIAS "GetTickCount" () AS DWORD\n' },
    { name: 'QuickBASIC include of PRINT lines', file: 'screen.inc', basic: true, text:
        "' screen helpers\nSUB Banner (t$)\n    PRINT STRING$(40, \"*\");\n    PRINT t$;\nEND SUB\n" },
    { name: 'FreeBASIC include with a block comment', file: 'list.inc', basic: true, text:
        "/' A linked list\n * of integers\n '/\n#include once \"crt.bi\"\ntype Node\n    value as integer\n" +
        '    next_ as Node ptr\nend type\ndeclare sub push(byval v as integer)\n' },
    { name: 'PureBasic source of comments only', file: 'Main.pb', basic: true, text:
        '; ####################\n; Main.pb\n; ####################\n' },
    { name: 'PureBasic procedure', file: 'tools.pb', basic: true, text:
        'EnableExplicit\n\nProcedure Add(a, b)\n  ProcedureReturn a + b ; the sum\nEndProcedure\n' },
    { name: 'numbered BBC BASIC', file: 'demo.bbc', basic: true, text:
        '10 REM demo\n20 MODE 7\n30 PROCshow("hi")\n40 END\n50 DEF PROCshow(a$)\n60 PRINT a$;\n70 ENDPROC\n' },
    { name: 'Small Basic', file: 'hello.sb', basic: true, text:
        'TextWindow.WriteLine("Hello")\nFor i = 1 To 10\n  TextWindow.WriteLine(i)\nEndFor\n' },
    // Names only BASIC uses are always given to it, whatever the text.
    { name: 'a .bas of anything', file: 'notes.bas', basic: true, text: '\\documentclass{article}\n' },
    { name: 'a mixed-case .Bi', file: 'Util.Bi', basic: true, text: '' },
    { name: 'a file with no extension', file: 'Untitled-1', basic: true, text: '' },
];
for (const c of cases)
    check(`${c.name} (${c.file}) read as ${c.basic ? 'BASIC' : 'not BASIC'}`,
          isBasicDocument(c.file, c.text) === c.basic);

// The real code of every dialect: each file with a shared name must be taken. The text of
// every file is also read as an .inc's, the strictest case: nearly all must pass (a file
// of nothing but comments or preprocessor lines cannot).
const repository = path.resolve(__dirname, '..', '..', '..');
const roots = process.argv.length > 2 ? process.argv.slice(2)
    : ['dialects', 'corpus'].map((name) => path.resolve(repository, '..', 'shared', name));
const shared = [...sharedWithBinary, ...sharedWithText];
const codeName = new RegExp(`\\.(${[...basicExtensions, ...shared].join('|')})$`, 'i');
const leastTakenAsInc = 0.97;
function* codeFiles(folder: string): Generator<string> {
    for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
        const full = path.join(folder, entry.name);
        if (entry.isDirectory()) yield* codeFiles(full);
        else if (codeName.test(entry.name)) yield full;
    }
}
for (const root of roots) {
    if (!fs.existsSync(root)) {
        console.log(`basicFiles.test: no ${root}, its files not read`);
        continue;
    }
    let files = 0;
    let sharedNames = 0;
    let takenAsInc = 0;
    for (const file of codeFiles(root)) {
        ++files;
        // Decoded as VS Code does a file that is not UTF-8: bad bytes become U+FFFD.
        const text = new TextDecoder('utf-8', { fatal: false }).decode(fs.readFileSync(file));
        if (shared.some((ext) => file.toLowerCase().endsWith(`.${ext}`))) {
            ++sharedNames;
            check(`${file} read as BASIC`, isBasicDocument(file, text));
        }
        if (isBasicDocument('as.inc', text)) ++takenAsInc;
    }
    check(`${root} holds BASIC files with shared names`, sharedNames > 0);
    check(`${root}: ${takenAsInc} of ${files} files read as BASIC as an .inc, not ${leastTakenAsInc * 100} %`,
          takenAsInc >= leastTakenAsInc * files);
    console.log(`basicFiles.test: ${root}: the ${sharedNames} files with shared names read as BASIC; ` +
                `as an .inc, ${takenAsInc} of all ${files}`);
}

// The selector and the activation events follow the lists.
const pattern = anyCasePattern(['bas', 'pb']);
check(`the any-case pattern ${pattern}`, pattern === '**/*.{[bB][aA][sS],[pP][bB]}');
const selector = documentSelector();
check('the selector takes files by every name', selector.some((f) => f.scheme === 'file' &&
    f.pattern === anyCasePattern([...basicExtensions, ...shared])));
for (const id of basicLanguageIds)
    check(`the selector takes the language ${id}`, selector.some((f) => f.language === id));
const manifest = JSON.parse(fs.readFileSync(path.join(__dirname, '..', 'package.json'), 'utf8'));
const events: string[] = manifest.activationEvents;
for (const id of basicLanguageIds) check(`activated by the language ${id}`, events.includes(`onLanguage:${id}`));
check('activated by a workspace with files of the BASIC-only names',
      events.includes(`workspaceContains:${anyCasePattern(basicExtensions)}`));
check('no language of its own', !manifest.contributes.languages);

assert.strictEqual(failures, 0, `${failures} checks failed`);
console.log(`basicFiles.test: ${cases.length} made-up files, the corpora, the selector and the activation: all right`);
