// SIN ... TRUNC: the numeric functions. Angles are in radians.
#include "library/math_functions.h"

#include <cmath>
#include <cstdint>

#include "library/handler_arguments.h"
#include "script/builtin_table.h"
#include "script/number_conversion.h"
#include "script/program_context.h"
#include "script/state_codes.h"

namespace varnel {

namespace {

// The C library signals a domain error, a pole or an overflow by a NaN or an
// infinity; we read that from the result itself instead of hooking the
// library, so the document marked is always the one whose program runs. The
// value 1.0 stands in for the failed result, as programs have always seen.
Handle MathResult(double value, ProgramContext& context) {
  if (!std::isfinite(value)) {
    context.Document().state = STATE_MATH_ERROR;
    value = 1.0;
  }
  return NewDouble(value);
}

template <double (*Function)(double)>
Handle OneArgument(Handle* stack, int& top, ProgramContext& context) {
  Argument x(stack, top);
  return MathResult(Function(x.Double()), context);
}

double Sine(double x) { return std::sin(x); }
double Cosine(double x) { return std::cos(x); }
double Tangent(double x) { return std::tan(x); }
double ArcTangent(double x) { return std::atan(x); }
double NaturalLog(double x) { return std::log(x); }
double Exponential(double x) { return std::exp(x); }
double DecimalLog(double x) { return std::log10(x); }

Handle Pow(Handle* stack, int& top, ProgramContext& context) {
  Argument exponent(stack, top);
  Argument base(stack, top);
  return MathResult(std::pow(base.Double(), exponent.Double()), context);
}

// After promotion both arguments have one type. Equal arguments give the
// first; a NaN gives the second for MIN and the first for MAX.
Handle Min(Handle* stack, int& top, ProgramContext&) {
  Argument b(stack, top);
  Argument a(stack, top);
  if (a.Type() == TYPE_DOUBLE) return NewDouble(b.Double() >= a.Double() ? a.Double() : b.Double());
  return NewLong(a.Long() > b.Long() ? b.Long() : a.Long());
}

Handle Max(Handle* stack, int& top, ProgramContext&) {
  Argument b(stack, top);
  Argument a(stack, top);
  if (a.Type() == TYPE_DOUBLE) return NewDouble(b.Double() > a.Double() ? b.Double() : a.Double());
  return NewLong(b.Long() > a.Long() ? b.Long() : a.Long());
}

// ABS(-2147483648) is itself: the negation wraps in 32 bits.
Handle Abs(Handle* stack, int& top, ProgramContext&) {
  Argument x(stack, top);
  if (x.Type() == TYPE_DOUBLE) return NewDouble(x.Double() >= 0.0 ? x.Double() : -x.Double());
  const auto bits = static_cast<std::uint32_t>(x.Long());
  return NewLong(static_cast<std::int32_t>(x.Long() < 0 ? 0u - bits : bits));
}

// Halves round away from zero; a NaN counts as negative.
std::int32_t RoundToLong(double x) {
  const double sign = x >= 0.0 ? 1.0 : -1.0;
  return TruncateToLong(x + 0.5 * sign);
}

Handle Long(Handle* stack, int& top, ProgramContext&) {
  Argument x(stack, top);
  return NewLong(RoundToLong(x.Double()));
}

// The floor within the long range, found from the rounded value.
Handle Trunc(Handle* stack, int& top, ProgramContext&) {
  Argument x(stack, top);
  const std::int32_t rounded = RoundToLong(x.Double());
  if (!(static_cast<double>(rounded) > x.Double())) return NewLong(rounded);
  return NewLong(static_cast<std::int32_t>(static_cast<std::uint32_t>(rounded) - 1u));
}

}  // namespace

void RegisterMathFunctions() {
  BindBuiltin(BUILTIN_SIN, &OneArgument<Sine>);
  BindBuiltin(BUILTIN_COS, &OneArgument<Cosine>);
  BindBuiltin(BUILTIN_TAN, &OneArgument<Tangent>);
  BindBuiltin(BUILTIN_ATAN, &OneArgument<ArcTangent>);
  BindBuiltin(BUILTIN_LOG, &OneArgument<NaturalLog>);
  BindBuiltin(BUILTIN_EXP, &OneArgument<Exponential>);
  BindBuiltin(BUILTIN_LOG10, &OneArgument<DecimalLog>);
  BindBuiltin(BUILTIN_POW, &Pow);
  BindBuiltin(BUILTIN_MIN, &Min);
  BindBuiltin(BUILTIN_MAX, &Max);
  BindBuiltin(BUILTIN_ABS, &Abs);
  BindBuiltin(BUILTIN_LONG, &Long);
  BindBuiltin(BUILTIN_TRUNC, &Trunc);
}

}  // namespace varnel
