"Function plot: the program of the Values view. It prints a table of x
 and f(x), and below it what the plot shows: the least and the greatest
 value and the zeros of f, all computed by the main program.";

CLEARVIEW(0);
table.say(table.text) := {PRINTF("%s", table.text + fp.nl)};
table.line(table.label, table.text) := {
  table.say(fp.padright(table.label + ":", 17) + table.text)};

"x as the table shows it, and f(x) with four decimals, very large values in
 exponent form, and undefined where f gives no number.";
table.xtext(table.v) := {fp.fixed(table.v, fp.xdecimals)};
table.ytext(table.v) := {
  IF(fp.isnumber(table.v), {
    IF(ABS(table.v) >= 1e9, {ANYTOS("%1.4le", table.v + 0.0)}, {fp.fixed(table.v, 4)})},
    {"undefined"})};

table.rows(table.unused) := {
  table.xwidth := STRLEN(fp.parameter);
  table.ywidth := STRLEN(fp.fname);
  table.i := 0;
  WHILE({table.i < fp.rows}, {
    table.xtexts[table.i] := table.xtext(fp.tablex[table.i]);
    table.ytexts[table.i] := table.ytext(fp.tabley[table.i]);
    table.xwidth := MAX(table.xwidth, STRLEN(table.xtexts[table.i]));
    table.ywidth := MAX(table.ywidth, STRLEN(table.ytexts[table.i]));
    table.i := table.i + 1});
  table.say("  " + fp.padleft(fp.parameter, table.xwidth) + "   "
            + fp.padleft(fp.fname, table.ywidth));
  table.say("  " + fp.repeated("-", table.xwidth) + "   " + fp.repeated("-", table.ywidth));
  table.i := 0;
  WHILE({table.i < fp.rows}, {
    table.say("  " + fp.padleft(table.xtexts[table.i], table.xwidth) + "   "
              + fp.padleft(table.ytexts[table.i], table.ywidth));
    table.i := table.i + 1});
  0};

"The zeros, at most eight of them, as x = -3.14159, 0 and 3.14159.";
table.zeros(table.unused) := {
  IF(fp.zeros == 0, {"none on the plot"}, {
    table.list := "";
    table.k := 0;
    WHILE({(table.k < fp.zeros) && (table.k < 8)}, {
      table.list := table.list + fp.separator(table.k + 1, IF(fp.zeros > 8, 0, fp.zeros))
                    + fp.show(fp.zeroat[table.k]);
      table.k := table.k + 1});
    fp.parameter + " = " + table.list
    + IF(fp.zeros > 8, {" and " + fp.show(fp.zeros - 8) + " more"}, {""})})};

table.print(table.unused) := {
  table.say("Values of " + fp.fname + " = " + fp.formula);
  table.say(fp.parameter + " from " + fp.show(fp.from) + " to "
            + fp.show(fp.tablex[fp.rows - 1]) + " in steps of " + fp.show(fp.step));
  table.say("");
  table.rows(0);
  table.say("");
  table.say("On the plot, through " + fp.show(fp.samples) + " steps from " + fp.show(fp.from)
            + " to " + fp.show(fp.to) + ":");
  IF(fp.defined <= fp.samples, {
    table.line("Undefined at", fp.show(fp.samples + 1 - fp.defined) + " of the "
               + fp.show(fp.samples + 1) + " points")}, {0});
  table.line("Least value", fp.show(fp.least) + " at " + fp.wherevalue(fp.least));
  table.line("Greatest value", fp.show(fp.greatest) + " at " + fp.wherevalue(fp.greatest));
  table.line("Zeros", table.zeros(0));
  IF(fp.yfixed, {
    table.line("Shown", fp.show(fp.ylow) + " <= " + fp.fname + " <= " + fp.show(fp.yhigh))},
    {0});
  0};

IF(STRLEN(fp.problem) > 0, {table.say("There is no table."); table.say(fp.problem)},
   {table.print(0)})
