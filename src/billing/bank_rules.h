#pragma once
// What each bank puts in the 25-digit free field of the bar code and how it prints its
// "nosso número" and the beneficiary's agency and code. One row per bank in bank_rules.cpp;
// a bank without a row takes the free field the title brings (CampoLivre).
#include <QString>

namespace zavik::billing {

class TgbTitulo;

struct BankInfo {
  QString code;   // "237"
  QString digit;  // the bank code's own check digit as the bank publishes it ("2"); empty when unknown
  QString name;   // printed where the bank's logo goes when there is no logo picture
};

// The bank's information; for a bank without a row, the code alone.
BankInfo bankInfo(const QString& code);
// True for the banks whose free field this layer composes.
bool bankHasRule(const QString& code);

struct SlipNumbers {
  QString freeField;        // bar code positions 20-44
  QString nossoNumero;      // as printed, with its check digit where the bank has one
  QString agenciaCodigo;    // "Agência/Código do Beneficiário" as printed
};

// The bank's numbers for the title. A field that is missing, not numeric or too long for
// its place in the bank's layout is a BillingError naming the field.
SlipNumbers bankNumbers(const TgbTitulo& titulo);

// The bank code of the title's account, three digits ("1" becomes "001").
QString titleBankCode(const TgbTitulo& titulo);

// --- the banks' own check digits, exposed for their tests ------------------------------------
QString nossoNumeroDigit001(const QString& nossoNumero);       // 9..2 from the right; 10 is "X"
int nossoNumeroDigit033(const QString& nossoNumero12);
int checkDigit104(const QString& digits);                     // code, NN and free field
QString nossoNumeroDigit237(const QString& carteiraAndNumero);  // 2-7; remainder 1 is "P"
int nossoNumeroDigit399(const QString& numero10);
int nossoNumeroDigit748(const QString& digits19);
int freeFieldDigit748(const QString& digits24);
int nossoNumeroDigit756(const QString& digits21);
// Banestes' two digits over positions 20-42 (23 digits): "DV1DV2".
QString doubleDigit021(const QString& digits23);

}  // namespace zavik::billing
