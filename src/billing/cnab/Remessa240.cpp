#include "billing/cnab/Febraban240.h"

#include "billing/cnab/ValoresRemessa.h"

namespace Cnab {

namespace {

// The instructions of one title, as FEBRABAN codes them.
void Instrucoes(const TituloRemessa &t, Valores &v)
{
    const Money zero;
    const bool juros = t.jurosPorDia > zero;
    v[QStringLiteral("codigoJuros")] = QString::fromLatin1(juros ? "1" : "3");
    v[QStringLiteral("dataJuros")] = juros ? t.vencimento.addDays(1) : QDate();
    v[QStringLiteral("codigoDesconto")] = QString::fromLatin1(t.desconto > zero ? "1" : "0");
    v[QStringLiteral("codigoProtesto")] = QString::fromLatin1(t.diasProtesto > 0 ? "1" : "3");
    v[QStringLiteral("codigoBaixa")] = QString::fromLatin1(t.diasBaixa > 0 ? "1" : "0");
    v[QStringLiteral("codigoMulta")] = QString::fromLatin1(t.multa > zero ? "1" : "0");
}

// Writes records one after the other, numbering them, until one fails.
struct Escritor
{
    const Banco240 &banco;
    Valores valores;
    QByteArray bytes;
    QString erro;
    int registrosLote = 0;
    int registrosArquivo = 0;

    void escrever(Registro240 registro, const char *tipo, const QString &onde)
    {
        if (!erro.isEmpty())
            return;
        valores[QStringLiteral("tipoRegistro")] = QString::fromLatin1(tipo);
        QString falha;
        QVector<Campo> campos = Campos240(banco, registro);
        if (registro == Registro240::TrailerLote)
            campos = Sobrepor(campos, banco.trailerLoteRemessa);
        const QByteArray r = EscreverRegistro(campos, 240, valores, &falha);
        if (!falha.isEmpty()) {
            erro = onde + falha;
            return;
        }
        bytes += r + "\r\n";
        ++registrosArquivo;
    }
    void detalhe(Registro240 registro, const QString &onde)
    {
        valores[QStringLiteral("registro")] = qint64(++registrosLote);
        escrever(registro, "3", onde);
    }
};

} // namespace

ArquivoGerado GerarRemessa240(const Remessa &remessa, const Banco240 &banco)
{
    if (banco.exigeConvenio && remessa.beneficiario.convenio.trimmed().isEmpty())
        return { {}, {}, QStringLiteral("Informe o convênio da conta no banco %1.").arg(QLatin1String(banco.codigo)) };
    Escritor e { banco, ValoresBeneficiario(remessa, banco.codigo, banco.nome), {}, {} };
    e.valores[QStringLiteral("codigoArquivo")] = QStringLiteral("1");
    e.valores[QStringLiteral("operacao")] = QStringLiteral("R");
    if (banco.completar)
        banco.completar(remessa, nullptr, e.valores);
    e.valores[QStringLiteral("lote")] = QStringLiteral("0000");
    e.escrever(Registro240::HeaderArquivo, "0", QStringLiteral("Cabeçalho do arquivo: "));
    e.valores[QStringLiteral("lote")] = QStringLiteral("0001");
    e.escrever(Registro240::HeaderLote, "1", QStringLiteral("Cabeçalho do lote: "));
    Money total;
    for (const TituloRemessa &t : remessa.titulos) {
        ValoresTitulo(t, banco.movimentos[int(t.movimento)], e.valores);
        Instrucoes(t, e.valores);
        if (banco.completar)
            banco.completar(remessa, &t, e.valores);
        const QString onde = QStringLiteral("Título %1: ").arg(t.seuNumero.isEmpty() ? t.nossoNumero : t.seuNumero);
        e.detalhe(Registro240::SegmentoP, onde);
        e.detalhe(Registro240::SegmentoQ, onde);
        if (banco.segmentoR)
            e.detalhe(Registro240::SegmentoR, onde);
        total += t.valor;
    }
    e.valores[QStringLiteral("quantidadeRegistros")] = qint64(e.registrosLote + 2);
    e.valores[QStringLiteral("quantidadeTitulos")] = qint64(remessa.titulos.size());
    e.valores[QStringLiteral("valorTotal")] = total;
    e.escrever(Registro240::TrailerLote, "5", QStringLiteral("Rodapé do lote: "));
    e.valores[QStringLiteral("lote")] = QStringLiteral("9999");
    e.valores[QStringLiteral("quantidadeLotes")] = qint64(1);
    e.valores[QStringLiteral("quantidadeRegistros")] = qint64(e.registrosArquivo + 1);
    e.escrever(Registro240::TrailerArquivo, "9", QStringLiteral("Rodapé do arquivo: "));
    if (!e.erro.isEmpty())
        return { {}, {}, e.erro };
    return { e.bytes, NomeArquivo(banco.nomeArquivo, remessa.geracao, remessa.sequencia), {} };
}

} // namespace Cnab
