5ab
c
d×e÷fÿgš	 h

