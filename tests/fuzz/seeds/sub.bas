0Sub MySub(s As String)
    Call MyFunction("text") ' a comment
End Sub
