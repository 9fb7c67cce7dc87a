#!/usr/bin/env python3
"""The man page as man shows it, against the program's --help: its synopsis lines are the
usage lines of --help's commands, each option of --help is a tag of its own in OPTIONS, the
one-line summary names typos and lsp, and man has nothing to warn about.
Usage: man_page_test.py GLOSSMILL_CLI PAGE (the page as installed, .1 or .1.gz)"""
import os
import re
import subprocess
import sys

cli, page = sys.argv[1], sys.argv[2]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


shown = subprocess.run(['man', '-l', '-P', 'cat', page], capture_output=True, text=True,
                       env=dict(os.environ, MANWIDTH='80', LC_ALL='C.UTF-8'))
check(shown.returncode == 0 and not shown.stderr, 'man -l warns: ' + shown.stderr)
text = shown.stdout.replace('\u2010', '-')  # a hyphen man may put where it breaks a word


def section(name):
    match = re.search(r'^%s\n(.*?)(?=^\S)' % re.escape(name), text, re.M | re.S)
    check(match is not None, 'no %s section' % name)
    return match.group(1) if match else ''


def joined(lines, starts):
    """Lines joined to the line before unless `starts` matches them: one entry each."""
    entries = []
    for line in lines:
        if not line.strip():
            continue
        if starts(line) or not entries:
            entries.append(line.strip())
        else:
            entries[-1] += ' ' + line.strip()
    return entries


name = ' '.join(section('NAME').split())
check(re.match(r'glossmill-cli - .*\btypos\b.*\blsp\b', name) is not None, 'NAME: ' + name)

helptext = subprocess.run([cli, '--help'], capture_output=True, text=True, check=True).stdout
commands_part = helptext.split('Commands:\n')[1].split('\nOptions:\n')[0]
options_part = helptext.split('\nOptions:\n')[1].split('\n\n')[0]

# --help's usage lines: two spaces and a command; a line of eight spaces and [ goes on one.
usages = joined([l for l in commands_part.splitlines() if re.match(r'  \S|        \[', l)],
                lambda l: re.match(r'  \S', l))
usages = ['glossmill-cli ' + ' '.join(u.split()) for u in usages]
# The synopsis: an entry begins at 7 columns, goes on further in.
synopsis = joined(section('SYNOPSIS').splitlines(), lambda l: re.match(r' {7}\S', l))
synopsis = [' '.join(s.split()) for s in synopsis if s.startswith('glossmill-cli')]
check(synopsis[:len(usages)] == usages,
      'the synopsis is not --help\'s usage lines:\n  ' + '\n  '.join(synopsis) +
      '\nwant:\n  ' + '\n  '.join(usages))
check(synopsis[len(usages):] == ['glossmill-cli -h|--help|--version'],
      'the synopsis ends with: %s' % synopsis[len(usages):])

# OPTIONS: a tag at 7 columns, its text at 14, on the tag's line when the tag is short.
tags = set()
for line in section('OPTIONS').splitlines():
    if re.match(r' {7}\S', line):
        short = len(line) > 14 and line[13] == ' '
        tags.add((line[7:14] if short else line[7:]).strip())
# --help's options: each line that begins with one, the option and its argument (NAME, CP,
# or choices a|b) taken from its start, whatever space parts it from its text.
wanted = set()
for line in options_part.splitlines():
    match = re.match(r'  (-[a-z], --[a-z-]+|--[a-z-]+(?: [A-Z]+| [a-z]+(?:\|[a-z]+)+)?)', line)
    if match:
        wanted.add(match.group(1))
check(len(wanted) >= 12, '--help lists only %d options: %s' % (len(wanted), sorted(wanted)))
for tag in sorted(wanted - tags):
    check(False, 'OPTIONS has no tag %r of its own (tags: %s)' % (tag, sorted(tags)))
for tag in sorted(tags):
    for option in re.findall(r'--?[a-z-]+', tag):
        check(option in helptext, 'OPTIONS has %r, which --help does not name' % option)

for name in ('DESCRIPTION', 'COMMANDS', 'TYPO RULES', 'LANGUAGE SERVER', 'EXIT STATUS',
             'FILES', 'EXAMPLES'):
    section(name)
server = section('LANGUAGE SERVER')
for setting in ('case', 'numbers', 'ignoreFiles', 'dialect', 'scope'):
    check(re.search(r'^ {7}%s\b' % setting, server, re.M), 'the server setting %s is missing' % setting)

# What the rules say of a slip at a name's start, as the program does it.
rules = ' '.join(section('TYPO RULES').split())
claim = 'xcheckResult and heckResult beside checkResult are'
check(claim in rules, 'TYPO RULES does not say: ' + claim)
code = 'checkResult = 1\nPRINT checkResult\nPRINT checkResult\nPRINT xcheckResult + heckResult\n'
found = subprocess.run([cli, 'typos'], input=code, capture_output=True, text=True).stdout
for slip in ('xcheckResult', 'heckResult'):
    check(re.search(r'^<stdin>:4:\d+: %s: used once' % slip, found, re.M), 'typos does not report ' +
          slip + ' as the page says: ' + found)

if failures:
    print('\n'.join('FAILED: ' + f for f in failures))
    sys.exit(1)
print('man page: %d synopsis lines as --help gives them, %d options each a tag, the server\'s '
      'settings; all checks passed' % (len(synopsis), len(wanted)))
