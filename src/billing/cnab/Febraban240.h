#pragma once

#include "billing/cnab/ArquivoCnab.h"
#include "billing/cnab/RegistroFixo.h"

// The FEBRABAN CNAB 240 collection layout ("cobrança": file header, lot
// header, segments P, Q and R in the remittance, T and U in the return, lot
// trailer, file trailer) and what each bank does differently, as data.
namespace Cnab {

// One of a bank's codes and what it means.
struct Codigo
{
    const char *codigo;
    const char *texto;
    Situacao situacao = Situacao::Outra; // for occurrence codes
};

// The records of the layout, as the fields are named by the writer and the reader.
enum class Registro240 {
    HeaderArquivo,
    HeaderLote,
    SegmentoP,
    SegmentoQ,
    SegmentoR,
    SegmentoT,
    SegmentoU,
    TrailerLote,
    TrailerArquivo,
    Quantos
};

// One bank's differences from the FEBRABAN layout.
struct Banco240
{
    const char *codigo; // "341"
    const char *nome; // the bank's name in the file header
    // Fields laid over the FEBRABAN fields of each record (Registro240 order);
    // fixed values included.
    QVector<Campo> ajustes[int(Registro240::Quantos)];
    bool segmentoR = true; // the remittance carries segment R (fine, further discounts)
    // The codes of the remittance's movements: entry, write-off, due date, value.
    const char *movimentos[4] = { "01", "02", "06", "47" };
    // The return's occurrence codes; FEBRABAN's when empty.
    QVector<Codigo> ocorrencias;
    // Reasons of a refused entry (table of the 03 occurrence); FEBRABAN's when empty.
    QVector<Codigo> motivosRecusa;
    // The file name: DD day, MM month, AAAA/AA year, NNNNNN/NN the file's sequence
    // (its last digits), every other character kept.
    const char *nomeArquivo = "CBDDMMNN.REM";
    // The remittance needs the agreement code (convenio) of the account.
    bool exigeConvenio = true;
    // Values the bank computes from the account or the title (null: none);
    // titulo is null for the file's own records.
    void (*completar)(const Remessa &remessa, const TituloRemessa *titulo, Valores &valores) = nullptr;
};

// The FEBRABAN fields of a record with the bank's laid over them.
QVector<Campo> Campos240(const Banco240 &banco, Registro240 registro);

// The banks described, by code; null for another.
const Banco240 *Banco240PorCodigo(const QString &codigo);

// FEBRABAN's own tables (used where a bank keeps them).
const QVector<Codigo> &OcorrenciasFebraban();
const QVector<Codigo> &MotivosRecusaFebraban();
const QVector<Codigo> &MotivosBaixaFebraban();

// "CBDDMMNN.REM" for the 14th of December, sequence 123 -> "CB141223.REM".
QString NomeArquivo(const char *modelo, const QDate &data, int sequencia);

ArquivoGerado GerarRemessa240(const Remessa &remessa, const Banco240 &banco);

// A return file of 240-byte records (already cut into lines of that width).
LeituraRetorno LerRetorno240(const QVector<QByteArray> &linhas);

// Each bank's description (one file each).
const Banco240 &BancoBrasil240();
const Banco240 &Santander240();
const Banco240 &Caixa240();
const Banco240 &Bradesco240();
const Banco240 &Itau240();
const Banco240 &Sicoob240();

} // namespace Cnab
