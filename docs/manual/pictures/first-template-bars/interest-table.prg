"Compound interest: the Balance view prints the balance after each year.";
CLEARVIEW(0);
table.line(table.text) := {PRINTF("%s", table.text + ci.nl)};
table.print(table.unused) := {
  table.line("Year     Balance");
  table.year := 0;
  WHILE({table.year <= years}, {
    table.line(ANYTOS("%4ld", table.year) + ANYTOS("%12.2lf", ci.balance[table.year]));
    table.year := table.year + 1})};
IF(STRLEN(ci.problem) > 0, {table.line("There is no table."); table.line(ci.problem)},
   {table.print(0)})