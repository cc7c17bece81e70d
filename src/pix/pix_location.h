#pragma once
// The Pix operations of the bank-slip receivables (`UPixLocation`) and the Pix methods of a
// bank-slip title. Each operation makes its own component and Itaú PSP, configures them
// from `TConfiguracaoPix`, makes its call and frees them: no token outlives an operation.
// Only bank 341 (Itaú) reaches the PSP; any other bank code gives empty results.
//
//   TitlePix titulo;
//   titulo.EmissaoQrCode = emissaoDoBoleto;          // Gerar = 1, configuration, payer, amount
//   TQrCodePIX& qr = titulo.GerarCobrancaPix();      // raises on validation or transport errors
#include "pix/pix_cd.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace zavik::pix {

struct TConfiguracaoPix {
  QString ChavePIX;
  QString RecebedorNome;
  QString RecebedorCEP;
  QString RecebedorCidade;
  QString RecebedorUF;
  qint32 Ambiente = 0;  // 0 sandbox, 1 production, 2 pre-production
  qint32 TimeOut = 0;   // ms
  double CodigoBanco = 0;
  QString ClientID;
  QString ClientSecret;
  QString ArqChavePrivada;
  QString ArqCertificado;
};

struct TCobranca {
  QString CompradorDocumento;
  QString CompradorNome;
  QDate Vencimento;
  qint32 DiasPagarAposVenc = 0;
  double ValorOriginal = 0;
  qint32 MultaModaliade = 0;
  double MultaValorPerc = 0;
  qint32 JurosModaliade = 0;
  double JurosValorPerc = 0;
  qint32 DescontoModaliade = 0;
  double DescontoValorPerc = 0;
  qint32 TempoExpiracao = 0;
  bool AlterarValor = false;
  QString QR_TXID;
  QString QR_IDLOCATION;
  QString QR_LOCATION;
};

struct TDadosQrCode {
  QString idLocation, Location, QrCode, IdTX;
};

struct TDadosPagamento {
  QString endToEndId;
  double Valor = 0;
  QDateTime DataHora;
  TACBrPixStatusCobranca Status = stcNENHUM;
  QByteArray Retorno;
};

// --- operations of UPixLocation ---------------------------------------------------------------
bool PixConfigurarCobranca(const TConfiguracaoPix& config, TPixCDLoc& pix, TPixCDPSPItau& psp);
bool PixConfigurarLocation(const TConfiguracaoPix& config, TPixCDLoc& pix, TPixCDPSPItau& psp);
TDadosQrCode PixGerarLocation(const TConfiguracaoPix& config, const TCobranca& cobranca);
TDadosQrCode PixConsultarLocation(const TConfiguracaoPix& config, const TCobranca& cobranca);
TDadosQrCode PixQrCodeLocationGravada(const TConfiguracaoPix& config, const TCobranca& cobranca);
TDadosQrCode PixGerarCobrancaImediata(const TConfiguracaoPix& config, const TCobranca& cobranca);
TDadosQrCode PixQrCodeCobrancaAtiva(const TConfiguracaoPix& config, const TCobranca& cobranca);
TDadosQrCode PixGerarCobrancaVencimento(const TConfiguracaoPix& config, const TCobranca& cobranca);
bool PixRemoverCobrancaVencimento(const TConfiguracaoPix& config, const TCobranca& cobranca);
// Reads the immediate charge QR_TXID; false when there was nothing to read or the PSP refused.
bool PixConsultarCobrancaImediata(const TConfiguracaoPix& config, const TCobranca& cobranca,
                                  TACBrPixCobCompleta& cobCompleta, TDadosPagamento& dados);

// The payer object of a charge ("devedor"), or an empty object when there is no payer name.
QJsonObject PixDevedor(const TCobranca& cobranca);

// --- bank-slip side -----------------------------------------------------------------------------
struct TEmissaoQrCode {
  qint32 Gerar = 0;  // 1: a Pix QR code is emitted; anything else disables the Pix methods
  QString ChavePIX, RecebedorNome, RecebedorCEP, RecebedorCidade, RecebedorUF;
  qint32 Ambiente = 0;
  qint32 TimeOut = 0;
  double CodigoBanco = 0;
  QString ClientID, ClientSecret, ArqChavePrivada, ArqCertificado;
  QString CompradorDocumento, CompradorNome;
  QDate Vencimento;
  qint32 DiasPagarAposVenc = 0;
  double ValorOriginal = 0;
  double ValorAbatimento = 0;  // not passed on
  qint32 MultaModaliade = 0;
  double MultaValorPerc = 0;
  qint32 JurosModaliade = 0;
  double JurosValorPerc = 0;
  qint32 DescontoModaliade = 0;
  double DescontoValorPerc = 0;
  qint32 TempoExpiracao = 0;
  bool AlterarValor = false;
  QString QrCode, idLocation, Location, IdTX;  // of the last emission
};

struct TQrCodePIX {
  QString idLocation, Location, QrCode, IdTX;
  void Clear() { *this = {}; }
};

struct TPagamentoPix {
  QString endToEndId;
  double Valor = 0;
  QDateTime DataHora;
  TACBrPixStatusCobranca Status = stcNENHUM;
  QByteArray Retorno;
};

struct TConsultaImediata {
  TQrCodePIX QrCodePIX;
  TACBrPixCobCompleta CobCompleta;
  TPagamentoPix DadosPagamento;
  QString ConsultaJson;
  QString RetornoJson;
};

// The Pix part of a bank-slip title: its emission block, its QR code and the five methods.
class TitlePix {
 public:
  TEmissaoQrCode EmissaoQrCode;
  TQrCodePIX QrCodePIX;

  TQrCodePIX& GerarLocationPix();          // errors go on to the caller
  TQrCodePIX& ConsultarLocation();         // errors swallowed
  TQrCodePIX& GerarCobrancaImediataPix();  // errors go on to the caller
  TQrCodePIX& GerarCobrancaPix();          // errors go on; the removal before it swallows its own
  TConsultaImediata ConsultarCobrancaImediataTXId();  // errors swallowed

  TConfiguracaoPix Configuracao() const;
  TCobranca Cobranca() const;

 private:
  bool ativo();
  void copiar(const TDadosQrCode& dados);
};

}  // namespace zavik::pix
