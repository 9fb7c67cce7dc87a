' Inventory: a small stock list kept in a text file
DECLARE SUB ShowItem (name$, count%)
DECLARE FUNCTION TotalValue# (prices#(), counts%())

CONST MaxItems = 100
DIM SHARED itemName$(MaxItems), itemCount%(MaxItems), itemPrice#(MaxItems)
DIM items AS INTEGER

OPEN "stock.txt" FOR INPUT AS #1
DO WHILE NOT EOF(1) AND items < MaxItems
    items = items + 1
    INPUT #1, itemName$(items), itemCount%(items), itemPrice#(items)
LOOP
CLOSE #1

CLS
PRINT "Stock list: "; items; " items"
FOR i = 1 TO items
    ShowItem itemName$(i), itemCount%(i)
NEXT i
PRINT USING "Total value: #####.##"; TotalValue#(itemPrice#(), itemCount%())
REM Items below five are flagged for reordering
END

SUB ShowItem (name$, count%)
    IF count% < 5 THEN COLOR 12 ELSE COLOR 7
    PRINT name$; TAB(30); count%
    COLOR 7
END SUB

FUNCTION TotalValue# (prices#(), counts%())
    DIM sum AS DOUBLE
    FOR i = LBOUND(prices#) TO UBOUND(prices#)
        sum = sum + prices#(i) * counts%(i)
    NEXT i
    TotalValue# = sum
END FUNCTION
