"Axes with ticks and labels. x runs from 0 to 10 and y from 0 to 5, with
 margins around them for the labels; y grows upward.";
CLEARVIEW(0);
CLIPWINDOW(0, 0, 24000, 18000);
WINDOWEXT(-1.5, 5.5, 10.5, -1);
"World lengths of n units of the area, across and up.";
across(n) := {n * 12 / 24000.0};
up(n) := {n * 6.5 / 18000.0};
"A point of a font is 24000 / 600 * 96 / 72 units; a letter of DejaVu Sans
 Mono is about 0.52 of the font's size wide.";
size := 12;
point := 24000 / 600.0 * 96 / 72;
textwidth(text) := {STRLEN(text) * size * point * 0.52};
CHANGEFONT("DejaVu Sans Mono", size, 0);
tick := 300;
MOVETO(0, 0);
LINETO(10, 0);
MOVETO(0, 0);
LINETO(0, 5);
k := 0;
WHILE({k <= 10}, {
  MOVETO(k, 0);
  LINETO(k, -up(tick));
  label := ANYTOS("%ld", k);
  MOVETO(k - across(textwidth(label) / 2), -up(tick + 150));
  PRINTF("%s", label);
  k := k + 1});
k := 0;
WHILE({k <= 5}, {
  MOVETO(0, k);
  LINETO(-across(tick), k);
  label := ANYTOS("%ld", k);
  MOVETO(-across(tick + 150 + textwidth(label)), k + up(size * point / 2));
  PRINTF("%s", label);
  k := k + 1})
