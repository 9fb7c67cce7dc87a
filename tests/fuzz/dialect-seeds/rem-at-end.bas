x = 1
20 REM