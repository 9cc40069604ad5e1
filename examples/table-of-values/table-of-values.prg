"Table of values: the main program.

 The main input is a small program of its own that defines the function f
 and the range of x, for example

     f(x) := {x * x - 2 * x - 3};
     from := -2;
     to := 4;
     step := 0.5

 This program runs it, checks what it set, computes every point of the
 table and the figures of the summary, and then runs the programs of the
 two views, Table and Summary, which print what was computed here.

 A text standing alone, like this one, is a comment: it is worked out and
 dropped. Every name of the template begins with tv. (the views' own names
 with table. and summary.), so that it never changes a name of the main
 input.";

tv.nl := CHR(10);
tv.quote := CHR(34);
"A window holds about 32,000 characters of output: 500 rows fit well.";
tv.maxpoints := 500;
"The last x is taken when the steps reach it up to rounding: 0.1 * 3 is
 not quite 0.3.";
tv.slack := 0.000000001;


"--- Texts of numbers -------------------------------------------------";

"A number that can be shown: a long, or a double that is neither infinite
 nor a NaN (a NaN fails every >= comparison, even with itself).";
tv.isnumber(tv.v) := {
  IF(VALID(tv.v) == -1, {1}, {
    IF(VALID(tv.v) == -2, {(tv.v >= tv.v) && (ABS(tv.v) < 1e300)}, {0})})};

"The shortest text of a number: six significant digits.";
tv.show(tv.v) := {IF(VALID(tv.v) == -1, {ANYTOS("%ld", tv.v)}, {ANYTOS("%lg", tv.v)})};

"v with d decimals; a value that rounds to zero is shown as 0, never as -0.";
tv.fixed(tv.v, tv.d) := {
  ANYTOS("%1." + ANYTOS("%ld", tv.d) + "lf",
         IF(ABS(tv.v) < 0.5 * POW(10, -tv.d), 0.0, tv.v + 0.0))};

"The fewest decimals, at most six, that show v exactly: a step of 0.25
 gives x values with two decimals, a step of 1 whole numbers.";
tv.hasfraction(tv.w) := {ABS(tv.w - LONG(tv.w)) > 0.000001};
tv.decimalsof(tv.v) := {
  tv.dd := 0;
  WHILE({(tv.dd < 6) && (ABS(tv.v) * POW(10, tv.dd) < 1e9)
         && tv.hasfraction(ABS(tv.v) * POW(10, tv.dd))},
        {tv.dd := tv.dd + 1});
  tv.dd};

"x as the table shows it.";
tv.xtext(tv.v) := {tv.fixed(tv.v, tv.xdecimals)};

"f(x) as the table shows it: with the chosen decimals, very large values
 in exponent form, and undefined where f gives no number.";
tv.ytext(tv.v) := {
  IF(tv.isnumber(tv.v), {
    IF(ABS(tv.v) >= 1e9,
       {ANYTOS("%1." + ANYTOS("%ld", tv.decimals) + "le", tv.v + 0.0)},
       {tv.fixed(tv.v, tv.decimals)})},
    {"undefined"})};

tv.padleft(tv.s, tv.w) := {WHILE({STRLEN(tv.s) < tv.w}, {tv.s := " " + tv.s}); tv.s};
tv.padright(tv.s, tv.w) := {WHILE({STRLEN(tv.s) < tv.w}, {tv.s := tv.s + " "}); tv.s};
tv.repeated(tv.c, tv.k) := {tv.r := ""; WHILE({STRLEN(tv.r) < tv.k}, {tv.r := tv.r + tv.c}); tv.r};


"--- Refusing a main input that cannot make a table --------------------";

"Both views say why there is no table, then the run ends with the message.";
tv.refuse(tv.why) := {tv.problem := tv.why; EXECVIEWTEMPLATES(0); ABORT(tv.why)};

"A range value the main input must set: missing, or not a finite number.";
tv.requirenumber(tv.v, tv.what, tv.meaning, tv.example) := {
  IF(VALID(tv.v) == 0, {
    tv.refuse("The main input does not set " + tv.what + ", " + tv.meaning
              + ". Add for example" + tv.nl + "    " + tv.example)}, {0});
  IF(tv.isnumber(tv.v), {0}, {
    tv.refuse("The value of " + tv.what + " must be a number, as in"
              + tv.nl + "    " + tv.example)})};

"decimals, the number of decimals of f(x), is optional: when it is set it
 must be a whole number from 0 to 10.";
tv.checkdecimals(tv.unused) := {
  IF(VALID(decimals) == 0, {0}, {
    IF(IF(VALID(decimals) == -1, {(decimals >= 0) && (decimals <= 10)}, {0}), {0}, {
      tv.refuse("The value of decimals must be a whole number from 0 to 10, as in"
                + tv.nl + "    decimals := 4")})})};

tv.checkinput(tv.unused) := {
  IF(STRLEN(GETFUNCDEF("f(x)")) == 0, {
    tv.refuse("The main input defines no function f. Give its formula in braces, as in"
              + tv.nl + "    f(x) := {x * x - 2 * x - 3}")}, {0});
  tv.requirenumber(from, "from", "the first x of the table", "from := -2");
  tv.requirenumber(to, "to", "the last x of the table", "to := 4");
  tv.requirenumber(step, "step", "the distance from one x to the next", "step := 0.5");
  tv.from := from + 0.0;
  tv.to := to + 0.0;
  tv.step := step + 0.0;
  IF(tv.step > 0, {0}, {
    tv.refuse("The step must be greater than 0; it is " + tv.show(step) + ".")});
  IF(tv.from > tv.to, {
    tv.refuse("The table would have no points: from (" + tv.show(from)
              + ") is greater than to (" + tv.show(to) + "). Exchange the two.")}, {0});
  IF((tv.to - tv.from) / tv.step + tv.slack < tv.maxpoints, {0}, {
    tv.refuse("From " + tv.show(from) + " to " + tv.show(to) + " in steps of "
              + tv.show(step) + " the table would have more than "
              + tv.show(tv.maxpoints) + " points. Choose a step of at least "
              + tv.show((tv.to - tv.from) / (tv.maxpoints - 1)) + ".")});
  tv.checkdecimals(0);
  0};


"--- The points and the figures of the summary --------------------------";

"f(x) at one x: a double, or NOT VALID where f gives no number (a value
 that is not valid, an infinity or a NaN). Any other value is refused.";
tv.valueat(tv.at) := {
  tv.got := f(tv.at);
  IF(tv.isnumber(tv.got), {tv.got + 0.0}, {
    IF((VALID(tv.got) == 0) || (VALID(tv.got) == -2), {tv.nothing}, {
      tv.refuse("f must give a number, but at " + tv.parameter + " = " + tv.show(tv.at)
                + " it gives "
                + IF(VALID(tv.got) == -4, {"the text " + tv.quote + tv.got + tv.quote},
                     {"a value that is not a number"}) + ".")})})};

"Whether point k is of a kind that the summary lists and the table marks.";
tv.is(tv.kind, tv.k) := {
  IF(VALID(tv.ys[tv.k]) == 0, {tv.kind == "undefined"}, {
    IF(tv.kind == "zero", {tv.ys[tv.k] == 0}, {
      IF(tv.kind == "least", {tv.ys[tv.k] == tv.least}, {
        IF(tv.kind == "greatest", {tv.ys[tv.k] == tv.greatest}, {0})})})})};

tv.countof(tv.kind) := {
  tv.counted := 0;
  tv.j := 0;
  WHILE({tv.j < tv.count}, {
    tv.counted := tv.counted + IF(tv.is(tv.kind, tv.j), 1, 0);
    tv.j := tv.j + 1});
  tv.counted};

"The x of the points of one kind, as in x = -1.0 and x = 3.0; after five
 of them the rest are only counted.";
tv.separator(tv.k, tv.n) := {IF(tv.k == 1, {""}, {IF(tv.k == tv.n, {" and "}, {", "})})};
tv.xsof(tv.kind) := {
  tv.total := tv.countof(tv.kind);
  tv.list := "";
  tv.listed := 0;
  tv.j := 0;
  WHILE({(tv.j < tv.count) && (tv.listed < 5)}, {
    IF(tv.is(tv.kind, tv.j), {
      tv.listed := tv.listed + 1;
      tv.list := tv.list + tv.separator(tv.listed, tv.total) + tv.parameter + " = "
                 + tv.xtext(tv.xs[tv.j])},
      {0});
    tv.j := tv.j + 1});
  IF(tv.total > 5, {tv.list + " and " + tv.show(tv.total - 5) + " more"}, {tv.list})};

"Every point from the first x up to the last that the steps reach.";
tv.computepoints(tv.unused) := {
  tv.count := TRUNC((tv.to - tv.from) / tv.step + tv.slack) + 1;
  tv.i := 0;
  WHILE({tv.i < tv.count}, {
    tv.xs[tv.i] := tv.from + tv.i * tv.step;
    tv.ys[tv.i] := tv.valueat(tv.xs[tv.i]);
    tv.i := tv.i + 1});
  tv.last := tv.xs[tv.count - 1];
  0};

"Least and greatest value, over the points where f is defined.";
tv.computeextremes(tv.unused) := {
  tv.defined := 0;
  tv.i := 0;
  WHILE({tv.i < tv.count}, {
    IF(VALID(tv.ys[tv.i]) != 0, {
      tv.defined := tv.defined + 1;
      IF(tv.defined == 1, {tv.least := tv.ys[tv.i]; tv.greatest := tv.ys[tv.i]}, {
        tv.least := MIN(tv.least, tv.ys[tv.i]);
        tv.greatest := MAX(tv.greatest, tv.ys[tv.i])})}, {0});
    tv.i := tv.i + 1});
  tv.undefined := tv.count - tv.defined;
  0};

"Where f changes its sign between two neighbouring points: the left one of
 the two, and where the straight line through them crosses zero.";
tv.computesignchanges(tv.unused) := {
  tv.changes := 0;
  tv.i := 0;
  WHILE({tv.i < tv.count - 1}, {
    IF(IF((VALID(tv.ys[tv.i]) != 0) && (VALID(tv.ys[tv.i + 1]) != 0),
          {tv.ys[tv.i] * tv.ys[tv.i + 1] < 0}, {0}), {
      tv.changeleft[tv.changes] := tv.i;
      tv.changenear[tv.changes] := tv.xs[tv.i] - tv.ys[tv.i] * tv.step
                                                 / (tv.ys[tv.i + 1] - tv.ys[tv.i]);
      tv.changes := tv.changes + 1}, {0});
    tv.i := tv.i + 1});
  0};

"The integral from the first to the last x by the trapezoid rule and, when
 the number of steps is even, by Simpson's rule; both need f at every point.";
tv.computeintegrals(tv.unused) := {
  tv.steps := tv.count - 1;
  "tv.nothing is never set: its value is NOT VALID.";
  tv.trapezoid := tv.nothing;
  tv.simpson := tv.nothing;
  IF((tv.undefined == 0) && (tv.steps >= 1), {
    tv.sum := (tv.ys[0] + tv.ys[tv.steps]) / 2;
    tv.i := 1;
    WHILE({tv.i < tv.steps}, {tv.sum := tv.sum + tv.ys[tv.i]; tv.i := tv.i + 1});
    tv.trapezoid := tv.sum * tv.step}, {0});
  IF((tv.undefined == 0) && (tv.steps >= 2) && (tv.steps / 2 * 2 == tv.steps), {
    tv.sum := tv.ys[0] + tv.ys[tv.steps];
    tv.i := 1;
    WHILE({tv.i < tv.steps}, {
      tv.sum := tv.sum + IF(tv.i / 2 * 2 == tv.i, 2, 4) * tv.ys[tv.i];
      tv.i := tv.i + 1});
    tv.simpson := tv.sum * tv.step / 3}, {0});
  0};


"The range as both headings give it: x from -2 to 4 in steps of 0.5.";
tv.rangetext(tv.unused) := {
  tv.parameter + " from " + tv.show(tv.from) + " to " + tv.show(tv.last) + " in steps of "
  + tv.show(tv.step)};


"--- The run ----------------------------------------------------------";

"Before each step that may fail, both views are made to say what went
 wrong should it fail, so that no old table stays beside an error message.";
tv.onfailure(tv.why) := {tv.problem := tv.why; EXECVIEWTEMPLATES(0)};

tv.onfailure("The main input could not be run: see the error message.");
EXECUTE(GETCONFIG(0));
tv.checkinput(0);

tv.definition := GETFUNCDEF("f(x)");
tv.parameter := STRMID(tv.definition, 2, FINDCHAR(tv.definition, ")") - 2);
tv.formula := STRMID(tv.definition, FINDCHAR(tv.definition, ")") + 4,
                     STRLEN(tv.definition) - FINDCHAR(tv.definition, ")") - 5);
tv.fname := "f(" + tv.parameter + ")";
tv.xdecimals := MAX(tv.decimalsof(tv.from), tv.decimalsof(tv.step));
tv.decimals := IF(VALID(decimals) == 0, {4}, {decimals});

tv.onfailure("f could not be worked out at every x of the table: see the error message."
             + tv.nl + "Where f has no value, let it give a name that is never set, as in"
             + tv.nl + "    f(x) := {IF(x != 0, {1 / x}, {undefined})}");
tv.computepoints(0);
tv.computeextremes(0);
tv.computesignchanges(0);
tv.computeintegrals(0);

tv.problem := "";
EXECVIEWTEMPLATES(0)
