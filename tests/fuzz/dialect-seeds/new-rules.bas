VERSION 5.00
Begin VB.Form frmMain
   Begin VB.CoolBar CoolBar1
   End
End
x = 1 /* block
 */ + #12:30:00 PM# + rs!Name + rs![Id] + #1/2/2000#
Print #1, x
$If 32BIT Then
Dim __ = $$WIDE + 0.000000E+00Q
Protected *Node.Node : If Not *Object : ProcedureReturn *Output : Define.i *p
10 DEF PROCWAITMOUSE:OLDMX%=MX%:PRINTTAB(1)A:GOTO560:f$=@dir$
60 *FX 19
40*WinTitle x
70 OUTPUT=1:LOCK=2:ONE%=3:FNA(1):PRINT#1,A$:REMARK
