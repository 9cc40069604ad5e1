"The picture is drawn by a function, once when the view's program runs and
 again each time the main program calls UPDATEVIEWS. CLEARVIEW empties the
 view first, so that CLIPWINDOW is allowed and the old polygon is gone.";
polygon(unused) := {
  CLEARVIEW(0);
  CLIPWINDOW(0, 0, 24000, 18000);
  WINDOWEXT(-1.6, 1.2, 1.6, -1.2);
  CHANGEFONT("DejaVu Sans", 14, 0);
  PENSIZE(2);
  k := 0;
  MOVETO(1, 0);
  WHILE({k < sides}, {
    k := k + 1;
    LINETO(COS(k * 6.283185 / sides), SIN(k * 6.283185 / sides))});
  MOVETO(-1.5, 1.1);
  PRINTF("%s", ANYTOS("sides = %ld", sides))};
ONUPDATE({polygon(0)});
polygon(0)
