-- 30,000,000 passes of a counted loop adding i * 0.5, as loop.prg.
local s = 0.0
local i = 0
while i < 30000000 do
  s = s + i * 0.5
  i = i + 1
end
print(string.format("%.17g", s))
