#pragma once
// The data of a bank-slip title: beneficiary (cedente) with its bank account, payer
// (sacado), guarantor, the document's dates, numbers and amount, the instructions, what to
// print, and the Pix QR code block. The names are those of the bank-slip pack the layouts
// were written for; the JSON description of a title (titulo_json.h) uses the same names.
#include "billing/barcode.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace zavik::billing {

struct TEndereco {
  QString Logradouro;
  QString Numero;
  QString Complemento;
  QString Bairro;
  QString Cidade;
  QString UF;
  QString CEP;

  // "Rua X, 10 - Sala 2 - Centro" and "São Paulo/SP - CEP 01001-000", empty parts left out.
  QString LinhaLogradouro() const;
  QString LinhaCidade() const;
};

struct TContaBancaria {
  QString CodigoBanco;  // the bank's three-digit clearing code: "001", "237", "341"...
  QString Agencia;
  QString DigitoAgencia;
  QString NumeroConta;
  QString DigitoConta;
};

struct TCedente {
  QString Nome;
  QString CPFCNPJ;
  TEndereco Endereco;
  TContaBancaria ContaBancaria;
  // The beneficiary's code at the bank: Banco do Brasil's convênio, Santander's PSK,
  // CAIXA's beneficiary code, Sicoob's client code, Sicredi's beneficiário, HSBC's cedente.
  QString CodigoCedente;
  QString DigitoCodigoCedente;
};

struct TSacado {
  QString Nome;
  QString CPFCNPJ;
  TEndereco Endereco;
};

struct TSacadorAvalista {
  QString Nome;
  QString CPFCNPJ;
};

enum TImprimeComprovanteEntrega { aSim, aNao };
enum TImprimeFichaRegistro { tSim, tNao };

// The Pix emission block, as far as printing needs it: the Pix client fills the rest.
struct TEmissaoQrCode {
  int Gerar = 0;  // 1: the slip carries the Pix QR code
};

struct TQrCodePIX {
  QString idLocation;
  QString Location;
  QString QrCode;  // the BR Code text (copy and paste form)
  QString IdTX;
};

}  // namespace zavik::billing
