#!/usr/bin/env node
// Every package an npm lock file pins must run on the Node.js of Debian's own nodejs package:
// the VS Code extension is built with it on the Debian the README's set-up is for, and npm only
// warns about an engines.node range that leaves it out, so the build fails later and obscurely.
// Plain Node.js with no packages, so it runs before `npm ci` does.
// Usage: node lock_engines_test.js PATH/TO/package-lock.json
'use strict';
const fs = require('fs');
const path = require('path');

// Debian 12's nodejs: 18.13.0 as released, 18.19.0 from its update of December 2023, 18.20.4
// from July 2024. The middle one, so that a machine not updated since then builds too.
const DEBIAN_NODE = '18.19.0';

// The range grammar of npm's semver, without prerelease tags (no engines.node range uses one,
// and one that does is refused rather than misread). A version is [major, minor, patch]; a
// partial one ("18", "14.17", "1.x") is the places it gives.
const PART = String.raw`(?:[xX*]|\d+)`;
const PARTIAL = new RegExp(String.raw`^v?(${PART})(?:\.(${PART})(?:\.(${PART}))?)?$`);

function parsePartial(text, range) {
    const m = PARTIAL.exec(text);
    if (!m) throw new Error(`cannot read the version '${text}' of the range '${range}'`);
    const given = m.slice(1).filter(p => p !== undefined);
    const wild = given.findIndex(p => /^[xX*]$/.test(p));
    const parts = wild < 0 ? given : given.slice(0, wild);
    if (given.slice(parts.length).some(p => !/^[xX*]$/.test(p)))
        throw new Error(`a number follows a wildcard in '${text}' of the range '${range}'`);
    return parts.map(Number);
}

const full = parts => [0, 1, 2].map(i => parts[i] ?? 0);
// The first version past every one the partial version stands for; null when there is none.
function past(parts) {
    if (parts.length === 0) return null;
    if (parts.length === 3) return [parts[0], parts[1], parts[2] + 1];
    const bumped = [...parts.slice(0, -1), parts[parts.length - 1] + 1];
    return full(bumped);
}

function compare(a, b) {
    for (let i = 0; i < 3; i++) if (a[i] !== b[i]) return a[i] - b[i];
    return 0;
}

// One comparator of a range as the bounds it puts on a version: [operator, version] pairs,
// all of which must hold; NONE matches no version.
const NONE = [['<', [0, 0, 0]]];
function bounds(op, parts) {
    const lo = full(parts);
    const hi = past(parts);
    const below = hi ? [['<', hi]] : [];
    switch (op) {
    case '':
    case '=':
        return parts.length === 3 ? [['=', lo]] : [['>=', lo], ...below];
    case '>=':
        return [['>=', lo]];
    case '>':
        if (parts.length === 3) return [['>', lo]];
        return hi ? [['>=', hi]] : NONE;
    case '<':
        return parts.length ? [['<', lo]] : NONE;
    case '<=':
        return parts.length === 3 ? [['<=', lo]] : below;
    case '~':
    case '~>':
        return [['>=', lo], ...(parts.length < 2 ? below : [['<', [lo[0], lo[1] + 1, 0]]])];
    case '^': {
        if (parts.length === 0) return [];
        const [major, minor, patch] = parts;
        let top;
        if (major !== 0 || minor === undefined) top = [major + 1, 0, 0];
        else if (minor !== 0 || patch === undefined) top = [0, minor + 1, 0];
        else top = [0, 0, patch + 1];
        return [['>=', lo], ['<', top]];
    }
    }
    throw new Error(`unknown operator '${op}'`);
}

function holds([op, bound], version) {
    const c = compare(version, bound);
    return { '=': c === 0, '>=': c >= 0, '>': c > 0, '<': c < 0, '<=': c <= 0 }[op];
}

// The bounds of one alternative of a range (between two ||).
function alternative(text, range) {
    const hyphen = /^(\S+)\s+-\s+(\S+)$/.exec(text);
    if (hyphen) {
        const from = parsePartial(hyphen[1], range);
        const to = parsePartial(hyphen[2], range);
        return [...bounds('>=', from), ...bounds('<=', to)];
    }
    const comparators = text.replace(/(>=|<=|~>|[<>=~^])\s+/g, '$1').split(/\s+/).filter(Boolean);
    return comparators.flatMap(c => {
        const [, op, version] = /^(>=|<=|~>|[<>=~^]?)(.*)$/.exec(c);
        return bounds(op, parsePartial(version, range));
    });
}

function satisfies(versionText, range) {
    const version = full(parsePartial(versionText, versionText));
    return range.split('||')
        .some(alt => alternative(alt.trim(), range).every(b => holds(b, version)));
}

// The reading of ranges, checked on the forms locks hold and at their edges.
const CASES = [
    ['>=18', '18.0.0', true], ['>=18', '17.9.9', false], ['>= 20', '18.19.0', false],
    ['>=20.18.1', '20.18.0', false], ['>=20.18.1', '20.18.1', true],
    ['>=14.17', '14.16.9', false], ['>18', '18.9.0', false], ['>18', '19.0.0', true],
    ['>18.1.2', '18.1.2', false], ['<18', '17.99.0', true], ['<18', '18.0.0', false],
    ['<=18.1', '18.1.9', true], ['<=18.1', '18.2.0', false], ['<=18.1.0', '18.1.1', false],
    ['18', '18.99.1', true], ['18', '19.0.0', false], ['=18.19.0', '18.19.0', true],
    ['18.x', '18.0.5', true], ['18.19.x', '18.20.0', false], ['*', '0.0.1', true],
    ['', '1.2.3', true],
    ['20 || >=22', '21.9.0', false], ['20 || >=22', '20.1.0', true],
    ['18 || 20 || >=22', '18.19.0', true],
    ['^14.17.0 || >=16', '15.0.0', false], ['^14.17.0 || >=16', '14.99.0', true],
    ['^12.20.0 || ^14.13.1 || >=16.0.0', '14.13.0', false],
    ['^0.2.3', '0.3.0', false], ['^0.2.3', '0.2.9', true], ['^0.0.3', '0.0.4', false],
    ['^0', '0.9.0', true],
    ['~18.19.1', '18.19.9', true], ['~18.19.1', '18.20.0', false],
    ['~18', '18.50.0', true], ['~18', '19.0.0', false],
    ['>=16 || 14 >=14.17', '14.17.0', true], ['>=16 || 14 >=14.17', '14.16.0', false],
    ['>=0.6.11 <=0.7.0 || >=0.7.3', '0.7.1', false],
    ['>=0.6.11 <=0.7.0 || >=0.7.3', '18.19.0', true],
    ['>= 0.8.0 < 19', '18.19.0', true], ['>= 0.8.0 < 19', '19.0.0', false],
    ['16 - 18.18', '18.18.9', true], ['16 - 18.18', '18.19.0', false],
    ['16.1 - 20', '20.9.0', true], ['v18.0.0 - v18.19.0', '18.19.0', true],
    ['>=18 <18', '18.0.0', false],
];
const UNREADABLE = ['>=18.0.0-rc.1', '>=18 <=banana', '^1.2.3.4', '1.x.3'];

function fail(message) {
    console.error(`lock_engines_test: ${message}`);
}

// The number of cases read otherwise than npm's semver reads them.
function misreadRanges() {
    let wrong = 0;
    for (const [range, version, expected] of CASES) {
        if (satisfies(version, range) !== expected) {
            fail(`'${range}' read wrongly: ${version} ${expected ? 'is' : 'is not'} in it`);
            wrong++;
        }
    }
    for (const range of UNREADABLE) {
        try {
            satisfies('18.19.0', range);
            fail(`the range '${range}' was read instead of refused`);
            wrong++;
        } catch (e) { /* refused, as it must be */ }
    }
    return wrong;
}

function main() {
    if (misreadRanges()) process.exit(1);
    const lockPath = process.argv[2];
    if (!lockPath) {
        console.error('usage: lock_engines_test.js PATH/TO/package-lock.json');
        process.exit(2);
    }
    const lock = JSON.parse(fs.readFileSync(lockPath, 'utf8'));
    if (!lock.packages) {
        fail(`${lockPath} is not a lock file of version 2 or 3`);
        process.exit(1);
    }

    let checked = 0, excluding = 0;
    for (const [where, pkg] of Object.entries(lock.packages)) {
        const range = pkg.engines && pkg.engines.node;
        if (range === undefined) continue;
        const name = `${where.replace(/^.*node_modules\//, '') || '(the project)'}` +
                     `@${pkg.version}`;
        checked++;
        try {
            if (!satisfies(DEBIAN_NODE, range)) {
                fail(`${name} needs Node.js ${range}, not Debian's ${DEBIAN_NODE} (${where})`);
                excluding++;
            }
        } catch (e) {
            fail(`${name}: ${e.message}`);
            excluding++;
        }
    }
    const file = path.basename(lockPath);
    if (checked === 0) {
        fail(`no package of ${file} names a Node.js range`);
        process.exit(1);
    }
    if (excluding) {
        fail(`${excluding} of the ${checked} packages of ${file} that name a Node.js range ` +
             `leave out ${DEBIAN_NODE}`);
        process.exit(1);
    }
    console.log(`lock_engines_test: the ${checked} packages of ${file} that name a Node.js ` +
                `range all run on ${DEBIAN_NODE}`);
}

if (require.main === module) main();
module.exports = { satisfies };
