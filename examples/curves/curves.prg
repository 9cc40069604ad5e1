"Curves: the main program.

 The main input is a small program of its own that adds curves, one call
 each, for example

     polar(NAME, {COS(4 * t)}, 0, 2 * pi);
     parametric(NAME, {SIN(3 * t)}, {SIN(2 * t)}, 0, 2 * pi)

 where NAME is a text in double quotes, shown in the legend. polar draws
 the points at distance r(t) from the origin in the direction of the angle
 t; parametric draws the points (x(t), y(t)). The formulas go in braces and
 use t; the last two numbers are the first and the last t. pen(w) before a
 call gives that curve a pen w points wide, colour(r, g, b) a colour of its
 own; title sets the picture's title. pi is 3.14159...

 This program defines those functions, runs the main input, works out the
 points of every curve and their extent, and then runs the programs of the
 two views, Curves and Notes, which draw and print what was computed here.

 A text standing alone, like this one, is a comment. Every name of the
 template begins with cv. (the views' own names with graph. and notes.),
 so that it never changes a name of the main input.";

cv.nl := CHR(10);
cv.quote := CHR(34);
pi := ATAN(1.0) * 4;
"At most this many curves; each is drawn through this many steps of t.";
cv.maxcurves := 8;
cv.steps := 2400;
cv.slack := 0.000000001;


"--- Texts of numbers -------------------------------------------------";

"A number that can be shown: a long, or a double that is neither infinite
 nor a NaN (a NaN fails every >= comparison, even with itself).";
cv.isnumber(cv.v) := {
  IF(VALID(cv.v) == -1, {1}, {
    IF(VALID(cv.v) == -2, {(cv.v >= cv.v) && (ABS(cv.v) < 1e300)}, {0})})};

"The shortest text of a number: six significant digits.";
cv.show(cv.v) := {IF(VALID(cv.v) == -1, {ANYTOS("%ld", cv.v)}, {ANYTOS("%lg", cv.v)})};

"v with d decimals; a value that rounds to zero is shown as 0, never as -0.";
cv.fixed(cv.v, cv.d) := {
  ANYTOS("%1." + ANYTOS("%ld", cv.d) + "lf",
         IF(ABS(cv.v) < 0.5 * POW(10, -cv.d), 0.0, cv.v + 0.0))};

"The fewest decimals, at most eight, that show v exactly.";
cv.hasfraction(cv.w) := {ABS(cv.w - LONG(cv.w)) > 0.000001 * ABS(cv.w)};
cv.decimalsof(cv.v) := {
  cv.dd := 0;
  WHILE({(cv.dd < 8) && (ABS(cv.v) * POW(10, cv.dd) < 1e9)
         && cv.hasfraction(ABS(cv.v) * POW(10, cv.dd))},
        {cv.dd := cv.dd + 1});
  cv.dd};

"The n-th, as in the 3rd curve.";
cv.ordinal(cv.n) := {
  cv.show(cv.n) + IF(cv.n == 1, {"st"}, {IF(cv.n == 2, {"nd"}, {IF(cv.n == 3, {"rd"}, {"th"})})})};


"--- Refusing a main input that cannot make a picture ------------------";

"Both views say why there is no picture, then the run ends with the message.";
cv.refuse(cv.why) := {cv.problem := cv.why; EXECVIEWTEMPLATES(0); ABORT(cv.why)};

"The name of curve k for messages: the 2nd curve (Lissajous).";
cv.called(cv.k) := {"The " + cv.ordinal(cv.k + 1) + " curve"
                    + IF(VALID(cv.names[cv.k]) == -4, {" (" + cv.names[cv.k] + ")"}, {""})};

cv.polarexample := "polar(" + cv.quote + "rose" + cv.quote + ", {COS(4 * t)}, 0, 2 * pi)";
cv.checkcurve(cv.k) := {
  IF(VALID(cv.names[cv.k]) == -4, {0}, {
    cv.refuse(cv.called(cv.k) + " has no name. Give it as a text in double quotes, as in"
              + cv.nl + "    " + cv.polarexample)});
  IF((VALID(cv.firsts[cv.k]) == -16) && (VALID(cv.seconds[cv.k]) == -16), {0}, {
    cv.refuse(cv.called(cv.k) + " needs its formulas in braces, as in"
              + cv.nl + "    " + cv.polarexample)});
  IF(cv.isnumber(cv.froms[cv.k]) && cv.isnumber(cv.tos[cv.k]), {0}, {
    cv.refuse(cv.called(cv.k) + " needs numbers for its first and last t, as in"
              + cv.nl + "    " + cv.polarexample)});
  IF(cv.froms[cv.k] < cv.tos[cv.k], {0}, {
    cv.refuse(cv.called(cv.k) + " has no points: its first t (" + cv.show(cv.froms[cv.k])
              + ") is not less than its last (" + cv.show(cv.tos[cv.k]) + ").")});
  IF(IF(cv.isnumber(cv.widths[cv.k]), {(cv.widths[cv.k] > 0) && (cv.widths[cv.k] <= 20)}, {0}),
     {0}, {
    cv.refuse("The pen of the " + STRMID(cv.called(cv.k), 4, 200)
              + " must be a number of points above 0 and at most 20, as in" + cv.nl
              + "    pen(2)")})};


"--- The functions of the main input -----------------------------------";

"pen and colour hold for the next curve only; cv.pen and cv.colour are
 NOT VALID when none was given.";
pen(cv.w) := {cv.pen := cv.w};
colour(cv.r, cv.g, cv.b) := {
  IF((VALID(cv.r) == -1) && (VALID(cv.g) == -1) && (VALID(cv.b) == -1), {0}, {
    cv.refuse("A colour is three whole numbers from 0 to 255, red, green and blue, as in"
              + cv.nl + "    colour(200, 40, 40)")});
  IF((cv.r >= 0) && (cv.r <= 255) && (cv.g >= 0) && (cv.g <= 255) && (cv.b >= 0)
     && (cv.b <= 255), {0}, {
    cv.refuse("A colour is three whole numbers from 0 to 255, red, green and blue, as in"
              + cv.nl + "    colour(200, 40, 40)")});
  cv.colour := cv.r + cv.g * 256 + cv.b * 65536};

"The palette of the curves that get no colour of their own.";
cv.palette[0] := 0 + 94 * 256 + 184 * 65536;
cv.palette[1] := 214 + 72 * 256 + 24 * 65536;
cv.palette[2] := 20 + 140 * 256 + 70 * 65536;
cv.palette[3] := 136 + 56 * 256 + 170 * 65536;
cv.palette[4] := 200 + 150 * 256 + 0 * 65536;
cv.palette[5] := 0 + 150 * 256 + 160 * 65536;
cv.palette[6] := 190 + 40 * 256 + 110 * 65536;
cv.palette[7] := 90 + 90 * 256 + 90 * 65536;

cv.count := 0;
cv.add(cv.kind, cv.name, cv.first, cv.second, cv.from, cv.to) := {
  IF(cv.count < cv.maxcurves, {0}, {
    cv.refuse("The main input adds more than " + cv.show(cv.maxcurves)
              + " curves; a picture holds at most that many.")});
  cv.kinds[cv.count] := cv.kind;
  cv.names[cv.count] := cv.name;
  cv.firsts[cv.count] := cv.first;
  cv.seconds[cv.count] := cv.second;
  cv.froms[cv.count] := cv.from;
  cv.tos[cv.count] := cv.to;
  cv.widths[cv.count] := IF(VALID(cv.pen) == 0, {2.0}, {cv.pen});
  cv.colours[cv.count] := IF(VALID(cv.colour) == 0, {cv.palette[cv.count]}, {cv.colour});
  cv.pen := cv.nothing;
  cv.colour := cv.nothing;
  cv.checkcurve(cv.count);
  cv.froms[cv.count] := cv.froms[cv.count] + 0.0;
  cv.tos[cv.count] := cv.tos[cv.count] + 0.0;
  cv.count := cv.count + 1};
polar(cv.name, cv.r, cv.from, cv.to) := {cv.add("polar", cv.name, cv.r, cv.r, cv.from, cv.to)};
parametric(cv.name, cv.x, cv.y, cv.from, cv.to) := {
  cv.add("parametric", cv.name, cv.x, cv.y, cv.from, cv.to)};


"--- The points of the curves ------------------------------------------";

"A formula's value at t: a double, or NOT VALID where it gives no number
 (a value that is not valid, an infinity or a NaN). Any other value is
 refused.";
cv.valueof(cv.formula, cv.k) := {
  cv.got := EXECUTE(cv.formula);
  IF(cv.isnumber(cv.got), {cv.got + 0.0}, {
    IF((VALID(cv.got) == 0) || (VALID(cv.got) == -2), {cv.nothing}, {
      cv.refuse(cv.called(cv.k) + " must give numbers, but at t = " + cv.show(t)
                + " it gives "
                + IF(VALID(cv.got) == -4, {"the text " + cv.quote + cv.got + cv.quote},
                     {"a value that is not a number"}) + ".")})})};

"The point of curve k at t, into cv.x and cv.y (both NOT VALID where the
 curve has no point).";
cv.pointat(cv.k) := {
  cv.x := cv.valueof(cv.firsts[cv.k], cv.k);
  IF(cv.kinds[cv.k] == "polar", {
    IF(VALID(cv.x) == 0, {cv.y := cv.nothing}, {
      cv.y := cv.x * SIN(t);
      cv.x := cv.x * COS(t)})}, {
    cv.y := cv.valueof(cv.seconds[cv.k], cv.k);
    IF(VALID(cv.y) == 0, {cv.x := cv.nothing}, {
      IF(VALID(cv.x) == 0, {cv.y := cv.nothing}, {0})})})};

"The points of all curves lie one after the other in cv.xs and cv.ys:
 curve k from cv.starts[k] on, cv.steps + 1 of them. The extent of each
 curve and of all of them, and each curve's length, come with them.";
cv.widen(cv.unused) := {
  IF(cv.points == 0, {
    cv.left := cv.x; cv.right := cv.x; cv.bottom := cv.y; cv.top := cv.y}, {
    cv.left := MIN(cv.left, cv.x);
    cv.right := MAX(cv.right, cv.x);
    cv.bottom := MIN(cv.bottom, cv.y);
    cv.top := MAX(cv.top, cv.y)});
  cv.points := cv.points + 1};
cv.computecurve(cv.k) := {
  cv.starts[cv.k] := cv.k * (cv.steps + 1);
  cv.points := 0;
  cv.length := 0.0;
  cv.i := 0;
  WHILE({cv.i <= cv.steps}, {
    t := cv.froms[cv.k] + (cv.tos[cv.k] - cv.froms[cv.k]) * cv.i / cv.steps;
    cv.pointat(cv.k);
    cv.at := cv.starts[cv.k] + cv.i;
    cv.xs[cv.at] := cv.x;
    cv.ys[cv.at] := cv.y;
    IF(VALID(cv.x) == 0, {0}, {
      IF(cv.i > 0, {
        IF(VALID(cv.xs[cv.at - 1]) == 0, {0}, {
          cv.length := cv.length + POW((cv.x - cv.xs[cv.at - 1]) * (cv.x - cv.xs[cv.at - 1])
                                       + (cv.y - cv.ys[cv.at - 1]) * (cv.y - cv.ys[cv.at - 1]),
                                       0.5)})}, {0});
      cv.widen(0)});
    cv.i := cv.i + 1});
  cv.defined[cv.k] := cv.points;
  cv.lengths[cv.k] := cv.length;
  IF(cv.points > 0, {
    cv.lefts[cv.k] := cv.left; cv.rights[cv.k] := cv.right;
    cv.bottoms[cv.k] := cv.bottom; cv.tops[cv.k] := cv.top}, {0});
  0};

"The extent of all curves together; a single point or a straight line
 across or up gets some room around it.";
cv.computeextent(cv.unused) := {
  cv.drawn := 0;
  cv.k := 0;
  WHILE({cv.k < cv.count}, {
    IF(cv.defined[cv.k] > 0, {
      IF(cv.drawn == 0, {
        cv.xlow := cv.lefts[cv.k]; cv.xhigh := cv.rights[cv.k];
        cv.ylow := cv.bottoms[cv.k]; cv.yhigh := cv.tops[cv.k]}, {
        cv.xlow := MIN(cv.xlow, cv.lefts[cv.k]); cv.xhigh := MAX(cv.xhigh, cv.rights[cv.k]);
        cv.ylow := MIN(cv.ylow, cv.bottoms[cv.k]); cv.yhigh := MAX(cv.yhigh, cv.tops[cv.k])});
      cv.drawn := cv.drawn + 1}, {0});
    cv.k := cv.k + 1});
  IF(cv.drawn > 0, {0}, {
    cv.refuse("None of the curves has a point where its formulas give numbers, so there is"
              + " nothing to draw.")});
  cv.size := MAX(cv.xhigh - cv.xlow, cv.yhigh - cv.ylow);
  cv.size := IF(cv.size > 0.000001 * MAX(MAX(ABS(cv.xlow), ABS(cv.xhigh)),
                                         MAX(ABS(cv.ylow), ABS(cv.yhigh))),
                {cv.size}, {MAX(1.0, MAX(ABS(cv.xlow), ABS(cv.ylow)))});
  "Half a tenth of the size as room on every side.";
  cv.xlow := cv.xlow - cv.size * 0.05; cv.xhigh := cv.xhigh + cv.size * 0.05;
  cv.ylow := cv.ylow - cv.size * 0.05; cv.yhigh := cv.yhigh + cv.size * 0.05;
  0};


"--- The run -----------------------------------------------------------";

"Before each step that may fail, both views are made to say what went
 wrong should it fail, so that no old picture stays beside an error message.";
cv.onfailure(cv.why) := {cv.problem := cv.why; EXECVIEWTEMPLATES(0)};

cv.onfailure("The main input could not be run: see the error message.");
EXECUTE(GETCONFIG(0));
IF(cv.count > 0, {0}, {
  cv.refuse("The main input adds no curve. Add one for example with" + cv.nl + "    "
            + cv.polarexample)});
IF((VALID(title) == 0) || (VALID(title) == -4), {0}, {
  cv.refuse("The value of title must be a text in double quotes, as in"
            + cv.nl + "    title := " + cv.quote + "Three curves" + cv.quote)});
cv.title := IF(VALID(title) == 0, {"Curves"}, {title});

cv.onfailure("The formulas of a curve could not be worked out at every t: see the error"
             + " message." + cv.nl + "Where a curve has no point, let its formula give a"
             + " name that is never set, as in" + cv.nl
             + "    {IF(t != 0, {1 / t}, {undefined})}");
cv.k := 0;
WHILE({cv.k < cv.count}, {cv.computecurve(cv.k); cv.k := cv.k + 1});
cv.computeextent(0);

cv.problem := "";
EXECVIEWTEMPLATES(0)
