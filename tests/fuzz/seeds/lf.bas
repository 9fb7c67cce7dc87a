6Dim Shared buffer$(1 To 100)
For i% = 1 To 100
  buffer$(i%) = Str$(i%) ' fill
Next
