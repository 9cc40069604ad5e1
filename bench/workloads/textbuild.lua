-- 200,000 appends of one character to a text, as textbuild.prg. Lua's strings are
-- immutable, so s = s .. "x" copies the whole text each time, as a plain Lua programmer
-- would write it.
local s = ""
local i = 0
while i < 200000 do
  s = s .. "x"
  i = i + 1
end
print(#s)
