#pragma once

#include "billing/cnab/ArquivoCnab.h"
#include "billing/cnab/Febraban240.h"
#include "billing/cnab/RegistroFixo.h"

// The CNAB 400 collection layouts: no common standard, each bank's own
// header (0), detail and trailer (9) records, every record numbered in
// positions 395 to 400. Each bank is one description of fields and codes.
namespace Cnab {

struct Banco400
{
    const char *codigo;
    const char *nome;
    QVector<Campo> header, detalhe, trailer; // the remittance's
    // An extra record after a title's detail when it has a fine (empty: none).
    QVector<Campo> multa;
    QVector<Campo> headerRetorno, detalheRetorno, trailerRetorno;
    char tipoDetalhe = '1';
    // The codes of the remittance's movements: entry, write-off, due date, value.
    const char *movimentos[4] = { "01", "02", "06", "47" };
    QVector<Codigo> ocorrencias;
    QVector<Codigo> motivosRecusa;
    const char *nomeArquivo = "CBDDMMNN.REM";
    bool exigeConvenio = true;
    void (*completar)(const Remessa &remessa, const TituloRemessa *titulo, Valores &valores) = nullptr;
};

const Banco400 *Banco400PorCodigo(const QString &codigo);

ArquivoGerado GerarRemessa400(const Remessa &remessa, const Banco400 &banco);
LeituraRetorno LerRetorno400(const QVector<QByteArray> &linhas);

const Banco400 &Bradesco400();
const Banco400 &Itau400();
const Banco400 &BancoBrasil400();

} // namespace Cnab
