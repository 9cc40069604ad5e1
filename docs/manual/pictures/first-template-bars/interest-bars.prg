"Compound interest: the Bars view draws one bar for each year.";
CLEARVIEW(0);
CLIPWINDOW(0, 0, 24000, 18000);
CHANGEFONT("DejaVu Sans Mono", 12, 0);

bars.draw(bars.unused) := {
  bars.top := ci.balance[years] * 1.15;
  "x runs from -1 to years + 1; y from bars.top at the top edge down to a
   margin below 0 at the bottom edge.";
  WINDOWEXT(-1, bars.top, years + 1, -0.12 * bars.top);
  MOVETO(-0.6, 0);
  LINETO(years + 0.6, 0);
  FGRCOLOR(0, 94, 184);
  bars.year := 0;
  WHILE({bars.year <= years}, {
    bars.x := bars.year - 0.35;
    WHILE({bars.x <= bars.year + 0.35}, {
      MOVETO(bars.x, 0);
      LINETO(bars.x, ci.balance[bars.year]);
      bars.x := bars.x + 0.02});
    bars.year := bars.year + 1});
  "The year under each bar, the last balance above the last bar.";
  FGRCOLOR(0, 0, 0);
  bars.year := 0;
  WHILE({bars.year <= years}, {
    MOVETO(bars.year - 0.2, -0.02 * bars.top);
    PRINTF("%ld", bars.year);
    bars.year := bars.year + 1});
  MOVETO(years - 1.2, ci.balance[years] + 0.12 * bars.top);
  PRINTF("%1.2lf", ci.balance[years])};

"Without a balance, a line at the top-left corner instead of the bars.";
IF(STRLEN(ci.problem) > 0, {MOVETO(600, 600); PRINTF("%s", "There are no bars.")},
   {bars.draw(0)})