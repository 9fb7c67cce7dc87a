1x = 10 + y2: REM note
Print 2nd, 1E5, &H1F, a$, n%, total&, x?
#If DEBUG Then
