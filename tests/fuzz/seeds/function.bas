7Function Area#(r#)
  Area# = 3.14159 * r# * r#
End Function
Print Area#(2)