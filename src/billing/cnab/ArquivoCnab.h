#pragma once

#include "data/Money.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>

// The collection files exchanged with the banks (CNAB 240 and CNAB 400) as
// the program sees them, whatever the bank's own positions and codes: a
// remittance is written from a Remessa, a return file is read into a Retorno.
// Pure functions over bytes: the database side lives elsewhere.
namespace Cnab {

enum class Layout { Cnab240, Cnab400 };

// The company as beneficiary at one bank account.
struct Beneficiario
{
    QString banco; // "341"
    QString agencia; // digits, without check digit
    QString agenciaDv;
    QString conta; // digits, without check digit
    QString contaDv;
    QString convenio; // agreement / transmission / beneficiary code
    QString carteira; // wallet, e.g. "109"
    QString variacaoCarteira; // Banco do Brasil's wallet variation; empty elsewhere
    QString nome; // company name
    QString documento; // CNPJ or CPF, digits only
};

// What the bank is asked to do with one title.
enum class Movimento {
    Entrada, // register a new slip
    Baixa, // write it off (settled or cancelled here)
    AlteracaoVencimento,
    AlteracaoValor
};

struct Pagador
{
    QString nome;
    QString documento; // CPF (11) or CNPJ (14) digits
    QString endereco;
    QString bairro;
    QString cep; // 8 digits
    QString cidade;
    QString uf;
};

struct TituloRemessa
{
    Movimento movimento = Movimento::Entrada;
    QString nossoNumero; // as the slip prints it, digits only, check digit included where the bank has one
    QString seuNumero; // the receivable's document number (CD_CREDITO)
    QString idRecebimento; // the receivable's key, echoed back by the bank where the layout has room
    QDate emissao;
    QDate vencimento;
    Money valor;
    Money jurosPorDia; // value per day of delay; zero when none
    Money multa; // value of the fine; zero when none
    QDate dataMulta; // from when the fine applies (usually the day after the due date)
    Money desconto; // discount value; zero when none
    QDate dataDesconto; // up to when the discount applies
    int diasProtesto = 0; // 0: do not protest
    int diasBaixa = 0; // days after due date to write off; 0: the bank's default
    Pagador pagador;
};

struct Remessa
{
    Layout layout = Layout::Cnab240;
    Beneficiario beneficiario;
    int sequencia = 0; // the file's sequence number at the bank (never reused)
    QDate geracao;
    QTime hora;
    QVector<TituloRemessa> titulos;
};

// The file's bytes: upper case without accents, fixed-length records, CR LF.
// erro is set (and bytes empty) when a field cannot be written for the bank
// (an unknown bank, a value too large for its positions, a missing agreement).
struct ArquivoGerado
{
    QByteArray bytes;
    QString nome; // the file name the bank expects
    QString erro;
};
ArquivoGerado GerarRemessa(const Remessa &remessa);

// Banks whose files are written and read, per layout.
bool BancoSuportado(Layout layout, const QString &banco);

// What one return record says happened to a title.
enum class Situacao {
    Registrado, // entry confirmed
    Pago, // liquidated: valorPago was received
    Baixado, // written off at the bank (by request or by the term)
    Recusado, // entry refused: motivo says why
    Outra // any other occurrence (instruction confirmed, change accepted, ...)
};

struct TituloRetorno
{
    int linha = 0; // line of the file where the title starts (1-based)
    QString nossoNumero;
    QString seuNumero;
    QString idRecebimento; // echoed key, when the layout carries it
    QString codigoOcorrencia; // the bank's code, e.g. "06"
    Situacao situacao = Situacao::Outra;
    QString motivo; // the bank's reason text (refusal, write-off), in Portuguese
    QDate vencimento;
    QDate dataOcorrencia;
    QDate dataCredito;
    Money valorTitulo;
    Money valorPago; // what the payer paid
    Money juros; // interest and fine received
    Money desconto;
    Money abatimento;
    Money tarifa; // the bank's fee
    Money valorLiquido; // credited to the account
};

struct Retorno
{
    Layout layout = Layout::Cnab240;
    QString banco;
    QString agencia;
    QString conta;
    QString convenio;
    int sequencia = 0;
    QDate geracao;
    QVector<TituloRetorno> titulos;
    // As the trailer states them (checked against the records when read).
    int quantidadeTitulos = 0;
    Money valorTotal;
};

struct LeituraRetorno
{
    Retorno retorno;
    QString erro; // Portuguese, names the line: "Linha 12: ..." ; empty when read
    int linhaErro = 0;
    bool ok() const { return erro.isEmpty(); }
};

// Reads a whole return file. Never throws; refuses the whole file on any
// structural fault (record length, unknown bank, header/trailer mismatch,
// counts or totals that do not match the records). Bounded: files larger
// than LimiteBytes are refused without being parsed.
constexpr qsizetype LimiteBytes = 64 * 1024 * 1024;
LeituraRetorno LerRetorno(const QByteArray &bytes);

} // namespace Cnab
