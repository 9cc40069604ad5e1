f := OPENFILE("numbers.txt", "r");
s := READTEXT(f);
CLOSEFILE(f);
sum := 0.0;
p := FINDCHAR(s, ",");
WHILE({p >= 0}, {
  sum := sum + ATOF(STRMID(s, 0, p));
  s := STRMID(s, p + 1, STRLEN(s));
  p := FINDCHAR(s, ",")
});
sum + ATOF(s)
