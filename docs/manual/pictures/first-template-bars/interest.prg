"Compound interest: the main program. A text standing alone is a comment.";
ci.nl := CHR(10);

"Refusing a main input: every view says why, then the run ends with the
 message and no error report.";
ci.refuse(ci.why) := {ci.problem := ci.why; EXECVIEWTEMPLATES(0); ABORT(ci.why)};
ci.isnumber(ci.v) := {(VALID(ci.v) == -1) || (VALID(ci.v) == -2)};
ci.require(ci.v, ci.name, ci.example) := {
  IF(ci.isnumber(ci.v), {0}, {
    ci.refuse("The main input must set " + ci.name + " to a number, as in"
              + ci.nl + "    " + ci.example)})};

"Should the main input itself fail, the views say so instead of keeping
 the table of the last run.";
ci.problem := "The main input could not be run: see the error message.";
EXECVIEWTEMPLATES(0);
EXECUTE(GETCONFIG(0));

ci.require(capital, "capital", "capital := 1000");
ci.require(rate, "rate", "rate := 5");
ci.require(years, "years", "years := 10");
IF(VALID(years) == -1, {0}, {
  ci.refuse("years must be a whole number, as in" + ci.nl + "    years := 10")});
IF((years >= 1) && (years <= 50), {0}, {
  ci.refuse("years must be from 1 to 50; it is " + ANYTOS("%ld", years) + ".")});

ci.factor := 1 + rate / 100.0;
ci.balance[0] := capital + 0.0;
ci.year := 1;
WHILE({ci.year <= years}, {
  ci.balance[ci.year] := ci.balance[ci.year - 1] * ci.factor;
  ci.year := ci.year + 1});
ci.problem := "";
EXECVIEWTEMPLATES(0)