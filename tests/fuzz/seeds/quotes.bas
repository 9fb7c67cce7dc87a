4Print "abc""def" x
Print "open
If a"b then c
Rem lower rem
REMARK REM$ end
