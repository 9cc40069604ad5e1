-- 10,000,000 passes summing sin(i * 0.001) * cos(i * 0.002), as math.prg.
local sin, cos = math.sin, math.cos
local s = 0.0
local i = 0
while i < 10000000 do
  s = s + sin(i * 0.001) * cos(i * 0.002)
  i = i + 1
end
print(string.format("%.17g", s))
