#include "billing/cnab/Febraban240.h"

#include "billing/cnab/ValoresRemessa.h"

namespace Cnab {

namespace {

// The instructions of one title, as FEBRABAN codes them.
void Instrucoes(const TituloRemessa &t, Valores &v)
{
    const Money zero;
    const bool juros = t.jurosPorDia > zero;
    v[QLatin1String("codigoJuros")] = QString::fromLatin1(juros ? "1" : "3");
    v[QLatin1String("dataJuros")] = juros ? t.vencimento.addDays(1) : QDate();
    v[QLatin1String("codigoDesconto")] = QString::fromLatin1(t.desconto > zero ? "1" : "0");
    v[QLatin1String("codigoProtesto")] = QString::fromLatin1(t.diasProtesto > 0 ? "1" : "3");
    v[QLatin1String("codigoBaixa")] = QString::fromLatin1(t.diasBaixa > 0 ? "1" : "0");
    v[QLatin1String("codigoMulta")] = QString::fromLatin1(t.multa > zero ? "1" : "0");
}

// Writes records one after the other, numbering them, until one fails.
class Escritor
{
public:
    Escritor(const Banco240 &banco, Valores valores)
        : valores(std::move(valores))
    {
        for (int r = 0; r < int(Registro240::Quantos); ++r)
            m_campos[r] = Campos240(banco, Registro240(r));
        m_campos[int(Registro240::TrailerLote)]
            = Sobrepor(m_campos[int(Registro240::TrailerLote)], banco.trailerLoteRemessa);
    }

    Valores valores;
    QByteArray bytes;
    QString erro;
    int registrosLote = 0;
    int registrosArquivo = 0;

    void escrever(Registro240 registro, const char *tipo, const QString &onde)
    {
        if (!erro.isEmpty())
            return;
        valores[QLatin1String("tipoRegistro")] = QString::fromLatin1(tipo);
        QString falha;
        const QByteArray r = EscreverRegistro(m_campos[int(registro)], 240, valores, &falha);
        if (!falha.isEmpty()) {
            erro = onde + falha;
            return;
        }
        bytes += r + "\r\n";
        ++registrosArquivo;
    }
    void detalhe(Registro240 registro, const QString &onde)
    {
        valores[QLatin1String("registro")] = qint64(++registrosLote);
        escrever(registro, "3", onde);
    }

private:
    QVector<Campo> m_campos[int(Registro240::Quantos)]; // the bank's fields of each record
};

} // namespace

ArquivoGerado GerarRemessa240(const Remessa &remessa, const Banco240 &banco)
{
    if (banco.exigeConvenio && remessa.beneficiario.convenio.trimmed().isEmpty())
        return { {}, {}, QStringLiteral("Informe o convênio da conta no banco %1.").arg(QLatin1String(banco.codigo)) };
    Escritor e(banco, ValoresBeneficiario(remessa, banco.codigo, banco.nome));
    e.bytes.reserve((remessa.titulos.size() * 3 + 4) * 242);
    e.valores[QLatin1String("codigoArquivo")] = QStringLiteral("1");
    e.valores[QLatin1String("operacao")] = QStringLiteral("R");
    if (banco.completar)
        banco.completar(remessa, nullptr, e.valores);
    e.valores[QLatin1String("lote")] = QStringLiteral("0000");
    e.escrever(Registro240::HeaderArquivo, "0", QStringLiteral("Cabeçalho do arquivo: "));
    e.valores[QLatin1String("lote")] = QStringLiteral("0001");
    e.escrever(Registro240::HeaderLote, "1", QStringLiteral("Cabeçalho do lote: "));
    Money total;
    for (const TituloRemessa &t : remessa.titulos)
        if (const QString problema = ProblemaTitulo(t); !problema.isEmpty())
            return { {}, {}, problema };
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
    e.valores[QLatin1String("quantidadeRegistros")] = qint64(e.registrosLote + 2);
    e.valores[QLatin1String("quantidadeTitulos")] = qint64(remessa.titulos.size());
    e.valores[QLatin1String("valorTotal")] = total;
    e.escrever(Registro240::TrailerLote, "5", QStringLiteral("Rodapé do lote: "));
    e.valores[QLatin1String("lote")] = QStringLiteral("9999");
    e.valores[QLatin1String("quantidadeLotes")] = qint64(1);
    e.valores[QLatin1String("quantidadeRegistros")] = qint64(e.registrosArquivo + 1);
    e.escrever(Registro240::TrailerArquivo, "9", QStringLiteral("Rodapé do arquivo: "));
    if (!e.erro.isEmpty())
        return { {}, {}, e.erro };
    return { e.bytes, NomeArquivo(banco.nomeArquivo, remessa.geracao, remessa.sequencia), {} };
}

} // namespace Cnab
