"Table of values: the program of the Table view. It prints x and f(x) in
 two columns under a heading, and marks the zeros and the least and the
 greatest values; everything it prints was computed by the main program.";

CLEARVIEW(0);
table.say(table.text) := {PRINTF("%s", table.text + tv.nl)};

"What the table notes beside point k: zero, least, greatest (least and
 greatest only when f is not the same at every point).";
table.note(table.k) := {
  table.notes := "";
  IF(tv.is("zero", table.k), {table.notes := "zero"}, {0});
  IF(IF(tv.defined > 0, {tv.least < tv.greatest}, {0}), {
    IF(tv.is("least", table.k), {table.notes := table.notes + ", least"}, {0});
    IF(tv.is("greatest", table.k), {table.notes := table.notes + ", greatest"}, {0})},
    {0});
  IF(STRMID(table.notes, 0, 2) == ", ", {STRMID(table.notes, 2, 100)}, {table.notes})};

table.print(table.unused) := {
  table.xwidth := STRLEN(tv.parameter);
  table.ywidth := STRLEN(tv.fname);
  table.i := 0;
  WHILE({table.i < tv.count}, {
    table.xtexts[table.i] := tv.xtext(tv.xs[table.i]);
    table.ytexts[table.i] := tv.ytext(tv.ys[table.i]);
    table.xwidth := MAX(table.xwidth, STRLEN(table.xtexts[table.i]));
    table.ywidth := MAX(table.ywidth, STRLEN(table.ytexts[table.i]));
    table.i := table.i + 1});

  table.say("Table of values of " + tv.fname + " = " + tv.formula);
  table.say(tv.rangetext(0));
  table.say("");
  table.say("  " + tv.padleft(tv.parameter, table.xwidth) + "   "
            + tv.padleft(tv.fname, table.ywidth));
  table.say("  " + tv.repeated("-", table.xwidth) + "   " + tv.repeated("-", table.ywidth));
  table.i := 0;
  WHILE({table.i < tv.count}, {
    table.row := "  " + tv.padleft(table.xtexts[table.i], table.xwidth) + "   "
                 + tv.padleft(table.ytexts[table.i], table.ywidth);
    table.rownotes := table.note(table.i);
    table.say(IF(STRLEN(table.rownotes) > 0, {table.row + "   " + table.rownotes}, {table.row}));
    table.i := table.i + 1});
  0};

IF(STRLEN(tv.problem) > 0, {table.say("There is no table."); table.say(tv.problem)},
   {table.print(0)})
