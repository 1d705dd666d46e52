/*
 * Maps a return record's occurrence and reason codes to a title's situation and reason text.
 * Leitor reads named fields from one fixed-width record. It looks each name up in the bank's field
 * list on every call and returns a blank value for a name the list lacks. When a present numeric
 * or money field fails to parse, it throws Falha with the record's line number.
 */
#include "billing/cnab/LeitorRegistro.h"

namespace Cnab {

const Codigo *AcharCodigo(const QVector<Codigo> &tabela, const QString &codigo)
{
    for (const Codigo &c : tabela)
        if (codigo == QLatin1String(c.codigo))
            return &c;
    return nullptr;
}

// With Itaú's tables, occurrence "03" resolves to Recusado, and reasons "0800  " give "08 - Nome
// do pagador não informado ou deslocado". "00" and blank pairs are skipped, an odd trailing
// character is ignored, and an unknown pair gives "Motivo NN". When no reason text results, the
// motivo becomes the occurrence's text, or "Ocorrência NN" for an unknown code.
void Classificar(TituloRetorno &titulo, const QVector<Codigo> &ocorrencias, const QVector<Codigo> &motivosRecusa,
    const QVector<Codigo> &motivosBaixa, const QString &codigosMotivo)
{
    const Codigo *oc = AcharCodigo(ocorrencias, titulo.codigoOcorrencia);
    titulo.situacao = oc ? oc->situacao : Situacao::Outra;
    QStringList textos;
    if (titulo.situacao == Situacao::Recusado || titulo.situacao == Situacao::Baixado) {
        const QVector<Codigo> &tabela = titulo.situacao == Situacao::Recusado ? motivosRecusa : motivosBaixa;
        for (int i = 0; i + 2 <= codigosMotivo.size(); i += 2) {
            const QString c = codigosMotivo.mid(i, 2);
            if (c == QLatin1String("00") || c.trimmed().isEmpty())
                continue;
            const Codigo *motivo = AcharCodigo(tabela, c);
            textos << (motivo ? QStringLiteral("%1 - %2").arg(c, QString::fromUtf8(motivo->texto))
                              : QStringLiteral("Motivo %1").arg(c));
        }
    }
    if (!textos.isEmpty())
        titulo.motivo = textos.join(QStringLiteral("; "));
    else
        titulo.motivo
            = oc ? QString::fromUtf8(oc->texto) : QStringLiteral("Ocorrência %1").arg(titulo.codigoOcorrencia);
}

// Keeps only a reference to the record bytes, so the array passed in must outlive this Leitor.
Leitor::Leitor(QVector<Campo> campos, const QByteArray &registro, int linha)
    : m_campos(std::move(campos))
    , m_registro(registro)
    , m_linha(linha)
{
}

QString Leitor::texto(const char *nome) const
{
    const Campo *c = AcharCampo(m_campos, nome);
    return c ? Texto(m_registro, *c) : QString();
}

qint64 Leitor::numero(const char *nome) const
{
    const Campo *c = AcharCampo(m_campos, nome);
    // A field missing from the layout yields 0, not a failure. Because invalido never returns, *n
    // is only reached when n holds a value.
    const std::optional<qint64> n = c ? Numero(m_registro, *c) : 0;
    if (!n)
        invalido(*c);
    return *n;
}

Money Leitor::dinheiro(const char *nome) const
{
    const Campo *c = AcharCampo(m_campos, nome);
    const std::optional<Money> m = c ? Dinheiro(m_registro, *c) : Money();
    if (!m)
        invalido(*c);
    return *m;
}

QDate Leitor::data(const char *nome) const
{
    const Campo *c = AcharCampo(m_campos, nome);
    return c ? Data(m_registro, *c) : QDate();
}

void Leitor::invalido(const Campo &c) const
{
    // The message names the field, its positions, and its raw bytes read as Latin-1.
    throw Falha { m_linha,
        QStringLiteral("valor inválido no campo %1 (%2): \"%3\".")
            .arg(QLatin1String(c.nome), Posicoes(c), QString::fromLatin1(Bruto(m_registro, c))) };
}

} // namespace Cnab
