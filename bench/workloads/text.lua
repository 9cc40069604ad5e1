-- Take the comma-separated numbers of numbers.txt apart and sum them, as text.prg.
local find, sub, tonumber = string.find, string.sub, tonumber
local fh = assert(io.open("numbers.txt", "r"))
local s = fh:read("L")
fh:close()
local sum = 0.0
local start = 1
local p = find(s, ",", start, true)
while p do
  sum = sum + tonumber(sub(s, start, p - 1))
  start = p + 1
  p = find(s, ",", start, true)
end
sum = sum + tonumber(sub(s, start))
print(string.format("%.17g", sum))
