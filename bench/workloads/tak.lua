-- Takeuchi's function of 30, 21 and 12, as tak.prg.
local function tak(x, y, z)
  if y < x then
    return tak(tak(x - 1, y, z), tak(y - 1, z, x), tak(z - 1, x, y))
  end
  return z
end

print(tak(30, 21, 12))
