" Glossmill's language server (glossmill-cli lsp) for every BASIC file, in Vim 8.2 or later
" with ALE (Debian: vim-ale). Copy this file to ~/.vim/plugin/glossmill.vim.
" The program's path: let g:glossmill_cli = '/opt/glossmill/glossmill-cli' in .vimrc.

silent! packadd ale

" The extensions of BASIC files; a pattern of any letter case is made of each. inc and cls
" are also other languages' (PHP, Pascal, POV-Ray, TeX): take them out if you write those.
let s:extensions = ['bas', 'bi', 'bm', 'inc', 'frm', 'cls', 'ctl', 'dsr', 'twin', 'pb',
      \ 'pbi', 'pbf', 'sb', 'bbc']
let s:types = ['basic', 'vb', 'freebasic', 'qb64']
let s:vb = ['frm', 'cls', 'ctl', 'dsr', 'twin']

" Words a BASIC program without an extension opens with; after a line number, the start
" of the line's letters (BBC BASIC's saved programs run keywords together).
let s:openers = '\%(REM\|DIM\|DEF\|DEFPROC\|DEFFN\|PRINT\|ON\|SYS\|MODE\|CLS\|LET\|GOTO'
      \ . '\|GOSUB\|FOR\|IF\|INPUT\|DATA\|VDU\|COLOUR\|COLOR\|SCREEN\|CLEAR\|LOCAL\|KEY'
      \ . '\|WIDTH\|END\)'
let s:basic_line = '\C^\s*\%(\d\+\s*' . s:openers . '\|' . s:openers . '\%([^[:alnum:]_]\|$\)\)'

function! s:AnyCase(ext) abort
  return '*.' . substitute(a:ext, '\a', '[\u&\l&]', 'g')
endfunction

function! GlossmillIsBasic(buffer) abort
  let l:name = fnamemodify(bufname(a:buffer), ':t')
  if l:name =~# '.\.'
    return index(s:extensions, tolower(fnamemodify(l:name, ':e'))) >= 0
  endif
  let l:lines = getbufline(a:buffer, 1, 50)
  call filter(l:lines, 'v:val =~# ''\S''')
  return !empty(l:lines) && l:lines[0] =~# s:basic_line
endfunction

" The nearest folder above the file with .glossmill-words or .git; else the file's own.
" Empty for a file that is not BASIC, which ALE then leaves alone.
function! GlossmillRoot(buffer) abort
  if !GlossmillIsBasic(a:buffer)
    return ''
  endif
  for l:marker in ['.glossmill-words', '.git']
    let l:found = ale#path#FindNearestFile(a:buffer, l:marker)
    if empty(l:found)
      let l:found = ale#path#FindNearestDirectory(a:buffer, l:marker)
    endif
    if !empty(l:found)
      return fnamemodify(substitute(l:found, '[/\\]$', '', ''), ':h')
    endif
  endfor
  return expand('#' . a:buffer . ':p:h')
endfunction

" Lower-case .bas, .bi and .bm keep Vim's own type (basic, freebasic, qb64 or vb).
function! s:SetType(ext) abort
  if index(s:types, &filetype) < 0
    let &l:filetype = index(s:vb, tolower(a:ext)) >= 0 ? 'vb' : 'basic'
  endif
endfunction

augroup glossmill
  autocmd!
  for s:ext in s:extensions
    execute 'autocmd BufNewFile,BufRead' s:AnyCase(s:ext) 'call s:SetType(expand("<afile>:e"))'
  endfor
  autocmd BufRead * if &filetype ==# '' && GlossmillIsBasic(bufnr('')) | setlocal filetype=basic | endif
augroup END

for s:type in s:types
  call ale#linter#Define(s:type, {
        \ 'name': 'glossmill',
        \ 'lsp': 'stdio',
        \ 'executable': {-> get(g:, 'glossmill_cli', 'glossmill-cli')},
        \ 'command': '%e lsp',
        \ 'project_root': function('GlossmillRoot'),
        \ })
endfor
