#pragma once

#include <QString>

namespace xrbqj {

// Check digits of the Receita Federal (modulus 11). Input may carry the mask
// (".", "-", "/" and blanks are ignored) or be bare.

// CPF: 11 digits; numbers made of one repeated digit are refused.
bool ValidaCPF(const QString &cpf);

// CNPJ: 14 characters. The first twelve are digits or, in the alphanumeric
// form issued from July 2026, capital letters (lower case is accepted); the
// last two are numeric check digits. Each character weighs its character code
// minus 48, so the numeric form follows the same rule.
bool ValidaCNPJ(const QString &cnpj);

} // namespace xrbqj
