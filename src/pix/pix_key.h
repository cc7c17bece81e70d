#pragma once
// Pix keys and Brazilian documents: which kind of key a text is, CPF and CNPJ check digits.
#include <QString>

namespace zavik::pix {

enum TACBrPixTipoChave { tchNenhuma, tchEmail, tchCPF, tchCNPJ, tchCelular, tchAleatoria };

// The kind of the (trimmed) key, tchNenhuma when it is none of them: 11 digits with valid
// CPF check digits, 14 digits with valid CNPJ check digits, "+55" and digits (14 in all),
// an e-mail address, or a random key (36 characters, "-" at 9, 14, 19 and 24, hex elsewhere).
TACBrPixTipoChave DetectarTipoChave(const QString& chave);

bool ValidarCPF(const QString& digits);   // 11 digits, check digits right
bool ValidarCNPJ(const QString& digits);  // 14 characters (0-9, A-Z in the first 12), check digits right

// The digits of a document written with any punctuation.
QString OnlyNumber(const QString& text);

}  // namespace zavik::pix
