" Vim with ALE and the set-up users copy: the file types it gives, and the server's warning
" on a slip. Run by vim_test.sh in the project it makes; writes its result to $GLOSSMILL_VIM_OUT.
function! s:Fail(what) abort
  call writefile(['FAILED: ' . a:what], $GLOSSMILL_VIM_OUT, 'a')
  cquit!
endfunction

for [s:name, s:want] in [['MAIN.BAS', 'basic'], ['prog.bas', 'basic'], ['Form1.Frm', 'vb'],
      \ ['Class1.cls', 'vb'], ['equates.inc', 'basic'], ['window.PBI', 'basic'],
      \ ['trees', 'basic'], ['notes', '']]
  execute 'edit' fnameescape(s:name)
  if &filetype !=# s:want
    call s:Fail(s:name . ' has file type ' . string(&filetype) . ', want ' . string(s:want))
  endif
endfor

edit MAIN.BAS
let s:start = reltime()
while empty(ale#engine#GetLoclist(bufnr(''))) && reltimefloat(reltime(s:start)) < 10
  sleep 50m
endwhile
let s:found = map(copy(ale#engine#GetLoclist(bufnr(''))),
      \ 'v:val.lnum . ":" . v:val.col . " " . v:val.type . " " . v:val.text')
let s:want = ['3:5 W chekResult: used once; did you mean ''checkResult'' (4 uses)?']
if s:found != s:want
  call s:Fail('the diagnostics of MAIN.BAS: ' . string(s:found))
endif
call writefile(['vim: all checks passed'], $GLOSSMILL_VIM_OUT, 'a')
qall!
