"Statistics: the main program.

 The main input is a small program of its own that sets data, a text of
 numbers in double quotes, and may set title, a text that names the data,
 and width, the width of the classes of the histogram. The numbers of data
 are separated by blanks, line ends, commas or semicolons; the decimal
 point is a point. (This comment is a text in double quotes itself, so it
 cannot show the quotes of an example: see the document.)

 This program runs the main input, reads the numbers and checks them,
 sorts them, computes the summary figures and the classes of the histogram,
 and then runs the programs of the two views, Histogram and Summary, which
 draw and print what was computed here.

 A text standing alone, like this one, is a comment. Every name of the
 template begins with st. (the views' own names with graph. and summary.),
 so that it never changes a name of the main input.";

st.nl := CHR(10);
st.quote := CHR(34);
"Sorting and the summary stay quick up to this many numbers.";
st.maxcount := 5000;
"A histogram with more classes than this has bars too thin to see.";
st.maxclasses := 60;
st.slack := 0.000000001;


"--- Texts of numbers -------------------------------------------------";

"A number that can be shown: a long, or a double that is neither infinite
 nor a NaN (a NaN fails every >= comparison, even with itself).";
st.isnumber(st.v) := {
  IF(VALID(st.v) == -1, {1}, {
    IF(VALID(st.v) == -2, {(st.v >= st.v) && (ABS(st.v) < 1e300)}, {0})})};

"The shortest text of a number: six significant digits.";
st.show(st.v) := {IF(VALID(st.v) == -1, {ANYTOS("%ld", st.v)}, {ANYTOS("%lg", st.v)})};

"v with d decimals; a value that rounds to zero is shown as 0, never as -0.
 Very large values are shown in exponent form.";
st.fixed(st.v, st.d) := {
  IF(ABS(st.v) >= 1e9, {ANYTOS("%1." + ANYTOS("%ld", MAX(st.d, 3)) + "le", st.v + 0.0)}, {
    ANYTOS("%1." + ANYTOS("%ld", st.d) + "lf",
           IF(ABS(st.v) < 0.5 * POW(10, -st.d), 0.0, st.v + 0.0))})};

"The fewest decimals, at most eight, that show v exactly.";
st.hasfraction(st.w) := {ABS(st.w - LONG(st.w)) > 0.000001 * ABS(st.w)};
st.decimalsof(st.v) := {
  st.dd := 0;
  WHILE({(st.dd < 8) && (ABS(st.v) * POW(10, st.dd) < 1e9)
         && st.hasfraction(ABS(st.v) * POW(10, st.dd))},
        {st.dd := st.dd + 1});
  st.dd};

st.padleft(st.s, st.w) := {WHILE({STRLEN(st.s) < st.w}, {st.s := " " + st.s}); st.s};
st.padright(st.s, st.w) := {WHILE({STRLEN(st.s) < st.w}, {st.s := st.s + " "}); st.s};
st.repeated(st.c, st.k) := {st.r := ""; WHILE({STRLEN(st.r) < st.k}, {st.r := st.r + st.c}); st.r};

"The n-th, as in the 3rd number.";
st.ordinal(st.n) := {
  st.show(st.n)
  + IF((st.n / 10 - st.n / 100 * 10) == 1, {"th"}, {
      IF(st.n - st.n / 10 * 10 == 1, {"st"}, {
        IF(st.n - st.n / 10 * 10 == 2, {"nd"}, {
          IF(st.n - st.n / 10 * 10 == 3, {"rd"}, {"th"})})})})};


"--- Refusing a main input that cannot make a summary -------------------";

"Both views say why there is no summary, then the run ends with the message.";
st.refuse(st.why) := {st.problem := st.why; EXECVIEWTEMPLATES(0); ABORT(st.why)};

st.checkinput(st.unused) := {
  IF(VALID(data) == 0, {
    st.refuse("The main input does not set data, the numbers to look at. Add for example"
              + st.nl + "    data := " + st.quote + "12 15 11 18 14" + st.quote)}, {0});
  IF(VALID(data) == -4, {0}, {
    st.refuse("The value of data must be a text of numbers in double quotes, as in"
              + st.nl + "    data := " + st.quote + "12 15 11 18 14" + st.quote)});
  IF((VALID(title) == 0) || (VALID(title) == -4), {0}, {
    st.refuse("The value of title must be a text in double quotes, as in"
              + st.nl + "    title := " + st.quote + "Marks of the class" + st.quote)});
  IF(VALID(width) == 0, {0}, {
    IF(st.isnumber(width), {0}, {
      st.refuse("The value of width must be a number, as in" + st.nl + "    width := 5")});
    IF(width > 0, {0}, {
      st.refuse("The width of the classes must be greater than 0; it is " + st.show(width)
                + ".")})});
  0};


"--- Reading the numbers ------------------------------------------------";

"What a character of the data is: 1 a separator, 2 a digit, 3 a sign,
 4 the decimal point, 5 the letter e of an exponent, 0 anything else.";
st.kindof(st.code) := {
  IF((st.code == 32) || (st.code == 9) || (st.code == 10) || (st.code == 13) || (st.code == 44)
     || (st.code == 59), {1}, {
    IF((st.code >= 48) && (st.code <= 57), {2}, {
      IF((st.code == 43) || (st.code == 45), {3}, {
        IF(st.code == 46, {4}, {IF((st.code == 101) || (st.code == 69), {5}, {0})})})})})};

"Whether the word st.word is a number: a sign, digits with at most one
 decimal point among them, then perhaps e, a sign and digits (as in -1.5,
 .25, 3e-4). st.p walks through its characters.";
st.kind(st.at) := {IF(st.at < st.n, {st.kindof(ASC(STRMID(st.word, st.at, 1)))}, {0})};
st.digits(st.unused) := {
  st.start := st.p;
  WHILE({st.kind(st.p) == 2}, {st.p := st.p + 1});
  st.p - st.start};
st.isnumberword(st.word) := {
  st.p := 0;
  st.n := STRLEN(st.word);
  IF(st.kind(st.p) == 3, {st.p := st.p + 1}, {0});
  st.mantissa := st.digits(0);
  IF(st.kind(st.p) == 4, {st.p := st.p + 1; st.mantissa := st.mantissa + st.digits(0)}, {0});
  st.good := st.mantissa > 0;
  IF(st.good && (st.kind(st.p) == 5), {
    st.p := st.p + 1;
    IF(st.kind(st.p) == 3, {st.p := st.p + 1}, {0});
    st.good := st.digits(0) > 0}, {0});
  st.good && (st.p == st.n)};

"The decimals a word of the data is written with: 2 for 3.25.";
st.writtendecimals(st.word) := {
  st.point := FINDCHAR(st.word, ".");
  st.e := MAX(FINDCHAR(st.word, "e"), FINDCHAR(st.word, "E"));
  IF(st.point < 0, {0}, {IF(st.e < 0, {STRLEN(st.word)}, {st.e}) - st.point - 1})};

"One word of the data: refused when it is not a number, else appended.";
st.takeword(st.word) := {
  IF(st.isnumberword(st.word), {0}, {
    st.refuse("The " + st.ordinal(st.count + 1) + " entry of data, " + st.quote + st.word
              + st.quote + ", is not a number. Separate the numbers by blanks, commas"
              + " or line ends, and write decimals with a point, as in 2.5.")});
  IF(st.count < st.maxcount, {0}, {
    st.refuse("The data holds more than " + st.show(st.maxcount)
              + " numbers; give at most that many.")});
  st.value := ATOF(st.word);
  IF(st.isnumber(st.value), {0}, {
    st.refuse("The " + st.ordinal(st.count + 1) + " number of data, " + st.word
              + ", is too large.")});
  st.values[st.count] := st.value;
  st.decimals := MAX(st.decimals, st.writtendecimals(st.word));
  st.count := st.count + 1};

"The words of the data are the runs of characters between separators.";
st.readdata(st.text) := {
  st.count := 0;
  st.decimals := 0;
  st.word := "";
  st.at := 0;
  st.length := STRLEN(st.text);
  WHILE({st.at <= st.length}, {
    st.c := IF(st.at < st.length, {STRMID(st.text, st.at, 1)}, {" "});
    IF(st.kindof(ASC(st.c)) == 1, {
      IF(STRLEN(st.word) > 0, {st.takeword(st.word); st.word := ""}, {0})},
      {st.word := st.word + st.c});
    st.at := st.at + 1});
  IF(st.count > 0, {0}, {
    st.refuse("The data holds no numbers. Give them in double quotes, as in"
              + st.nl + "    data := " + st.quote + "12 15 11 18 14" + st.quote)})};


"--- Sorting and the summary -------------------------------------------";

"Heapsort of st.sorted[0 .. count - 1]: the time grows as n log n, and it
 needs no room besides the numbers.";
st.sift(st.root, st.end) := {
  st.moving := 1;
  WHILE({st.moving && (st.root * 2 + 1 < st.end)}, {
    st.child := st.root * 2 + 1;
    IF(st.child + 1 < st.end, {
      IF(st.sorted[st.child] < st.sorted[st.child + 1], {st.child := st.child + 1}, {0})},
      {0});
    IF(st.sorted[st.root] < st.sorted[st.child], {
      st.swap := st.sorted[st.root];
      st.sorted[st.root] := st.sorted[st.child];
      st.sorted[st.child] := st.swap;
      st.root := st.child}, {st.moving := 0})})};
st.sort(st.unused) := {
  st.i := 0;
  WHILE({st.i < st.count}, {st.sorted[st.i] := st.values[st.i] + 0.0; st.i := st.i + 1});
  st.i := st.count / 2 - 1;
  WHILE({st.i >= 0}, {st.sift(st.i, st.count); st.i := st.i - 1});
  st.i := st.count - 1;
  WHILE({st.i > 0}, {
    st.swap := st.sorted[0];
    st.sorted[0] := st.sorted[st.i];
    st.sorted[st.i] := st.swap;
    st.sift(0, st.i);
    st.i := st.i - 1});
  0};

"The value a fraction p of the way through the sorted numbers, between the
 two nearest of them: the quartiles and the median.";
st.quantile(st.p) := {
  st.position := (st.count - 1) * st.p;
  st.below := TRUNC(st.position + st.slack);
  IF(st.below >= st.count - 1, {st.sorted[st.count - 1]}, {
    st.sorted[st.below]
    + (st.position - st.below) * (st.sorted[st.below + 1] - st.sorted[st.below])})};

st.summarise(st.unused) := {
  st.sum := 0.0;
  st.i := 0;
  WHILE({st.i < st.count}, {st.sum := st.sum + st.sorted[st.i]; st.i := st.i + 1});
  st.mean := st.sum / st.count;
  "The squares are summed around the mean, which keeps them exact for
   numbers that lie close together far from zero.";
  st.squares := 0.0;
  st.i := 0;
  WHILE({st.i < st.count}, {
    st.squares := st.squares + (st.sorted[st.i] - st.mean) * (st.sorted[st.i] - st.mean);
    st.i := st.i + 1});
  st.sd := IF(st.count > 1, {POW(st.squares / (st.count - 1), 0.5)}, {0.0});
  st.sdpopulation := POW(st.squares / st.count, 0.5);
  st.least := st.sorted[0];
  st.greatest := st.sorted[st.count - 1];
  st.median := st.quantile(0.5);
  st.q1 := st.quantile(0.25);
  st.q3 := st.quantile(0.75);
  0};


"--- The classes of the histogram --------------------------------------";

"1, 2 or 5 times a power of ten, near raw.";
st.nicestep(st.raw) := {
  st.power := POW(10, TRUNC(LOG10(st.raw) + st.slack));
  st.ratio := st.raw / st.power;
  st.power * IF(st.ratio < 1.5, 1, IF(st.ratio < 3.5, 2, IF(st.ratio < 7.5, 5, 10)))};

"Classes of equal width from a multiple of the width at or below the least
 number to one above the greatest. Each holds the numbers from its lower
 bound up to below its upper bound, so that numbers on a bound, such as the
 whole numbers of a die with a width of 1, fall in the class that starts
 there. Without a width from the main input there are about 1 + log2(n)
 classes.";
st.computeclasses(st.unused) := {
  st.spread := st.greatest - st.least;
  IF(VALID(width) != 0, {st.width := width + 0.0}, {
    st.wanted := TRUNC(LOG(st.count + 0.0) / LOG(2.0) + st.slack) + 2;
    st.width := IF(st.spread > 0, {st.nicestep(st.spread / st.wanted)}, {
      st.nicestep(MAX(ABS(st.least) / 10, 1.0))})});
  st.low := TRUNC(st.least / st.width + st.slack) * st.width;
  st.classes := TRUNC((st.greatest - st.low) / st.width + st.slack) + 1;
  IF(st.classes <= st.maxclasses, {0}, {
    st.refuse("With a width of " + st.show(st.width) + " the histogram would have "
              + st.show(st.classes) + " classes, more than " + st.show(st.maxclasses)
              + ". Choose a width of at least "
              + st.show(st.spread / st.maxclasses) + ".")});
  st.high := st.low + st.classes * st.width;
  st.k := 0;
  WHILE({st.k < st.classes}, {st.inclass[st.k] := 0; st.k := st.k + 1});
  st.i := 0;
  WHILE({st.i < st.count}, {
    st.k := MIN(TRUNC((st.sorted[st.i] - st.low) / st.width + st.slack), st.classes - 1);
    st.inclass[st.k] := st.inclass[st.k] + 1;
    st.i := st.i + 1});
  st.fullest := 0;
  st.k := 0;
  WHILE({st.k < st.classes}, {st.fullest := MAX(st.fullest, st.inclass[st.k]); st.k := st.k + 1});
  "The bounds of the classes are multiples of the width: they need its
   decimals only.";
  st.widthdecimals := st.decimalsof(st.width);
  0};


"--- The run -----------------------------------------------------------";

"Before each step that may fail, both views are made to say what went
 wrong should it fail, so that no old summary stays beside an error message.";
st.onfailure(st.why) := {st.problem := st.why; EXECVIEWTEMPLATES(0)};

st.onfailure("The main input could not be run: see the error message.");
EXECUTE(GETCONFIG(0));
st.checkinput(0);
st.title := IF(VALID(title) == 0, {""}, {title});

st.readdata(data);
st.sort(0);
st.summarise(0);
st.computeclasses(0);
"Summary figures get two decimals more than the data is written with.";
st.figuredecimals := MIN(st.decimals + 2, 8);

st.problem := "";
EXECVIEWTEMPLATES(0)
