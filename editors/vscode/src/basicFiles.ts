// Which documents are BASIC: by file name, by the language another extension gives them,
// and, for the names other languages use too, by what the text says. No VS Code here, so
// the rule is tested in plain Node.js.

// Names no other common language uses.
export const basicExtensions = ['bas', 'bi', 'bm', 'dsr', 'twin', 'pbi', 'pbf'];
// Names other formats use too. Binary ones: MySQL tables (.frm), protocol buffers (.pb),
// Scratch projects (.sb), tokenised BBC BASIC (.bbc); a text file with one is BASIC unless
// it reads as another language. Text ones: LaTeX classes, PHP, Pascal, C, POV-Ray and
// assembler includes, SQL*Loader control files; a file with one must read as BASIC.
export const sharedWithBinary = ['frm', 'pb', 'sb', 'bbc'];
export const sharedWithText = ['inc', 'cls', 'ctl'];
// The language ids of BASIC highlighting extensions: VS Code's own Visual Basic (which also
// takes .vb, .vbs and .brs), QB64 (two extensions, two spellings), FreeBASIC, PureBasic,
// VBA, PowerBASIC, BBC BASIC, Small Basic, and a plain basic.
export const basicLanguageIds = ['vb', 'QB64', 'qb64', 'freebasic', 'purebasic', 'vba', 'powerbasic',
    'bbcbasic', 'smallbasic', 'basic'];

// A glob that matches a file name ending in any of the extensions, in any letter case:
// VS Code's globs are case-sensitive, so each letter is a class of both cases.
export function anyCasePattern(extensions: string[]): string {
    const anyCase = (ext: string) => ext.replace(/[a-z]/g, (c) => `[${c}${c.toUpperCase()}]`);
    return `**/*.{${extensions.map(anyCase).join(',')}}`;
}

export interface DocumentFilter {
    scheme: string;
    language?: string;
    pattern?: string;
}

// Every document that may be BASIC; isBasicDocument then sorts out the shared names.
export function documentSelector(): DocumentFilter[] {
    const filters: DocumentFilter[] = [
        { scheme: 'file', pattern: anyCasePattern([...basicExtensions, ...sharedWithBinary, ...sharedWithText]) },
    ];
    for (const language of basicLanguageIds)
        for (const scheme of ['file', 'untitled']) filters.push({ scheme, language });
    return filters;
}

function extensionOf(fileName: string): string {
    const base = fileName.slice(Math.max(fileName.lastIndexOf('/'), fileName.lastIndexOf('\\')) + 1);
    const dot = base.lastIndexOf('.');
    return dot > 0 ? base.slice(dot + 1).toLowerCase() : '';
}

// A document of the selector is sent to the server unless its name is a shared one and its
// text says otherwise. A language id does not settle it: the extensions that give .cls or
// .inc a BASIC language give it to every such file.
export function isBasicDocument(fileName: string, text: string): boolean {
    const extension = extensionOf(fileName);
    const shareWithText = sharedWithText.includes(extension);
    if (!shareWithText && !sharedWithBinary.includes(extension)) return true;
    const signs = signsOf(text);
    if (signs.vb) return true;
    return shareWithText ? signs.basic > signs.foreign : !signs.binary && signs.basic >= signs.foreign;
}

// How much of a file is read: enough for a header comment and the first declarations.
const sampleSize = 4096;
const sampleLines = 40;

// The first line of the forms, classes, controls and designers VB and VBA write.
const vbHeader = /^(VERSION \d+\.\d+( CLASS)?$|Attribute VB_|Begin (VB\.|\{))/i;
// A comment or a numbered line, whatever it ends with.
const basicLine = /^('|REM\b|\d+\s+[A-Za-z])/i;
// Statements that open a line of BASIC in one dialect or another: those that take more
// after them (Pascal's const, type and var stand alone), and those that close a block.
const basicStart = new RegExp('^((' + [
    'Attribute', 'Dim', 'ReDim', 'Const', 'Declare', 'Sub', 'Function', 'Property', 'Type', 'Enum',
    'Private', 'Public', 'Global', 'Friend', 'Static', 'Option', 'Implements', 'Event', 'Exit',
    'GoSub', 'GoTo', 'Call', 'Print', 'Let', 'Set', 'With', 'On Error', 'Open', 'Close',
    'Line Input', 'Input', 'Data', 'Read', 'Def\\w*', 'Screen', 'Color', 'Locate', 'If', 'ElseIf',
    'For', 'Do', 'While', 'Select', 'Case', 'Macro', 'Procedure', 'ProcedureReturn', 'Structure',
    'Enumeration', 'XIncludeFile', 'IncludeFile', 'DeclareModule', 'Module', 'Namespace', 'Union',
].join('|') + ')\\s+\\S|(' + [
    'End', 'EndIf', 'EndSub', 'EndFor', 'EndWhile', 'EndProc', 'EndProcedure', 'EndStructure',
    'EndEnumeration', 'EndDeclareModule', 'EndModule', 'EndSelect', 'Next', 'Loop', 'Wend', 'Cls',
    'EnableExplicit',
].join('|') + ')\\b' +
    '|#(COMPILE|DIM|lang|inclib)\\b|\\$(INCLUDE|DYNAMIC|STATIC|CONSOLE)\\b' +
    '|[%$]\\w+\\s*=)',  // a PowerBASIC equate
    'i');
// Lines no BASIC writes: C, PHP and Pascal statements and blocks, their comments, TeX,
// markup, NASM's and TeX's % lines, Lua's -- comments, JavaScript's operators, a bracket
// left open (BASIC continues a line with _). BASIC's PRINT may end with a semicolon.
const foreignEnd = /[;{}([]$/;
const printLine = /\bprint\b/i;
const foreignStart = /^([{}\\<]|\/\/|\*|\(\*|--|%(?!\w+\s*=))/;
const foreignOperator = /===|!==|&&|\|\||\brequire\(/;
// A line that opens with a quoted string and goes on as a list, a dictionary or Pascal's
// #10 does (or is one version string) is data, not a BASIC comment.
const quotedData = /^'[^']*'\s*([:,;)\]+#]|=>)|^'[^'\s]*\w[^'\s]*'$/;
// Shell scripts, and Lua's and the shell's loops.
const shellLine = /^(fi|done|esac)$|;\s*(then|do)$|\sdo$|\[\[/;
// Python's blocks open with a colon (a word alone before one is a BASIC label too), and
// scripts and makefiles write # comments, which BASIC does not (FreeBASIC's # include
// and # define, with a blank, excepted).
const pythonBlock = /\W.*:$/;
const hashComment = /^#(?:[\s!#]|$)(?!\s*(include|define|undef|if|ifdef|ifndef|else|elseif|endif|macro|endmacro|pragma|error|print|inclib|libpath|lang)\b)/i;
// Block comments count as one line: FreeBASIC's /' '/ for BASIC; C's /* */, Pascal's
// { } and (* *) and Python's docstrings against (a C block that opens a line is passed
// over as well).
const blockComments = [
    { open: '"""', close: '"""', basic: false },
    { open: "/'", close: "'/", basic: true },
    { open: '/*', close: '*/', basic: false },
    { open: '{', close: '}', basic: false },
    { open: '(*', close: '*)', basic: false },
];
// Control characters no text file holds (tab, line ends, form feed, DOS's end of file and
// the escape of ANSI art excepted).
const controlCharacters = /[\x00-\x08\x0e-\x19\x1c-\x1f]/g;

interface Signs {
    vb: boolean;      // the header of a VB form, class, control or designer
    binary: boolean;
    basic: number;    // lines that open as BASIC does
    foreign: number;  // lines that open or end as the other languages do
}

// Whether one line (trimmed, not blank, outside a block comment) reads as BASIC (true),
// as another language (false) or as either (undefined). Comments are read first: a BASIC
// comment may end in anything.
function readLine(line: string): boolean | undefined {
    if (quotedData.test(line)) return false;
    if (basicLine.test(line)) return true;
    if (shellLine.test(line) || pythonBlock.test(line) || hashComment.test(line) ||
        foreignOperator.test(line) || foreignStart.test(line) ||
        (foreignEnd.test(line) && !printLine.test(line)))
        return false;
    return basicStart.test(line) ? true : undefined;
}

// What the first lines of a text say. Lines that begin with a semicolon (PureBasic's
// comments, and assembler's) say nothing.
function signsOf(text: string): Signs {
    const sample = text.slice(0, sampleSize);
    const signs: Signs = { vb: false, binary: false, basic: 0, foreign: 0 };
    const controls = sample.match(controlCharacters)?.length ?? 0;
    if (sample.includes('\0') || controls * 16 > sample.length) {
        signs.binary = true;
        return signs;
    }
    let lines = 0;
    let inComment: string | undefined;  // the close of the block comment being read
    for (const raw of sample.split(/\r\n|\r|\n/)) {
        const line = raw.trim();
        if (inComment) {
            if (line.includes(inComment)) inComment = undefined;
            continue;
        }
        if (!line || line.startsWith(';')) continue;
        if (lines === 0 && vbHeader.test(line)) {
            signs.vb = true;
            return signs;
        }
        const block = blockComments.find((b) => line.startsWith(b.open));
        if (block && !line.includes(block.close, block.open.length)) inComment = block.close;
        const basic = block ? block.basic : readLine(line);
        if (basic === true) ++signs.basic;
        if (basic === false) ++signs.foreign;
        if (++lines === sampleLines) break;
    }
    return signs;
}
