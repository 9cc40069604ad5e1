-- Fill 4,000,000 slots from index 0 upwards, then sum them, as array.prg.
local a = {}
local i = 0
while i < 4000000 do
  a[i] = i * 2
  i = i + 1
end
local s = 0.0
i = 0
while i < 4000000 do
  s = s + a[i]
  i = i + 1
end
print(string.format("%.17g", s))
