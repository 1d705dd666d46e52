/*
 * Collects, by field name, the values that remittance records are written from, so any bank layout
 * can take the fields it defines. ValoresBeneficiario builds the starting map from the account and
 * the remittance. ValoresTitulo then overwrites the title's keys in that map once per title.
 * ProblemaTitulo is the check that decides whether a title can be sent at all.
 */
#include "billing/cnab/ValoresRemessa.h"

#include "funcoes/uFuncoes.h"

namespace Cnab {

namespace {

// 1 for a CPF, 2 for a CNPJ.
QString TipoInscricao(const QString &documento)
{
    // Only the digits are counted. "123.456.789-09" has 11 digits and gives "1". Any other length,
    // including an empty document, gives "2".
    return SomenteNumeros(documento).size() == 11 ? QStringLiteral("1") : QStringLiteral("2");
}

} // namespace

Valores ValoresBeneficiario(const Remessa &r, const char *banco, const char *nomeBanco)
{
    const Beneficiario &b = r.beneficiario;
    // The branch and account are reduced to their digits, but their check digits are kept exactly
    // as typed. The agreement is stored under two keys, so a layout can place it in two different
    // fields.
    return {
        { QLatin1String("banco"), QString::fromLatin1(banco) },
        { QLatin1String("nomeBanco"), QString::fromLatin1(nomeBanco) },
        { QLatin1String("agencia"), SomenteNumeros(b.agencia) },
        { QLatin1String("agenciaDv"), b.agenciaDv },
        { QLatin1String("conta"), SomenteNumeros(b.conta) },
        { QLatin1String("contaDv"), b.contaDv },
        { QLatin1String("convenio"), b.convenio },
        { QLatin1String("convenio2"), b.convenio },
        { QLatin1String("carteira"), b.carteira },
        { QLatin1String("variacaoCarteira"), b.variacaoCarteira },
        { QLatin1String("nomeEmpresa"), b.nome },
        { QLatin1String("tipoInscricao"), TipoInscricao(b.documento) },
        { QLatin1String("inscricao"), SomenteNumeros(b.documento) },
        { QLatin1String("geracao"), r.geracao },
        { QLatin1String("hora"), r.hora },
        { QLatin1String("sequencia"), qint64(r.sequencia) },
    };
}

QString ProblemaTitulo(const TituloRemessa &t)
{
    // The checks run in a fixed order, and only the first one that fails is reported. A title with
    // neither a "nosso número" nor a due date is therefore told only about the "nosso número".
    QString problema;
    if (t.nossoNumero.trimmed().isEmpty())
        problema = QStringLiteral("não tem nosso número.");
    else if (!t.vencimento.isValid())
        problema = QStringLiteral("não tem data de vencimento.");
    else if (t.valor <= Money())
        problema = QStringLiteral("o valor deve ser maior que zero.");
    if (problema.isEmpty())
        return {};
    // The title is labelled by "seu número" when it has one, and otherwise by its "nosso número".
    return QStringLiteral("Título %1: %2").arg(t.seuNumero.isEmpty() ? t.nossoNumero : t.seuNumero, problema);
}

void ValoresTitulo(const TituloRemessa &t, const char *movimento, Valores &v)
{
    // Every key is assigned on every call. That way no value from the previous title can remain in
    // the shared map.
    v[QLatin1String("movimento")] = QString::fromLatin1(movimento);
    v[QLatin1String("nossoNumero")] = t.nossoNumero;
    v[QLatin1String("seuNumero")] = t.seuNumero;
    v[QLatin1String("idRecebimento")] = t.idRecebimento;
    v[QLatin1String("vencimento")] = t.vencimento;
    v[QLatin1String("valor")] = t.valor;
    v[QLatin1String("emissao")] = t.emissao;
    v[QLatin1String("juros")] = t.jurosPorDia;
    const bool desconto = t.desconto > Money();
    // With no discount, the date is written as an invalid QDate. This keeps the previous title's
    // discount date from being carried over.
    v[QLatin1String("dataDesconto")] = desconto ? t.dataDesconto : QDate();
    v[QLatin1String("desconto")] = t.desconto;
    v[QLatin1String("diasProtesto")] = qint64(t.diasProtesto);
    v[QLatin1String("diasBaixa")] = qint64(t.diasBaixa);
    const bool multa = t.multa > Money();
    v[QLatin1String("multa")] = t.multa;
    // A positive fine without its own date takes effect the day after the due date. For example, a
    // due date of 10/03 gives a fine date of 11/03. With no fine, the date is left invalid.
    v[QLatin1String("dataMulta")] = multa ? (t.dataMulta.isValid() ? t.dataMulta : t.vencimento.addDays(1)) : QDate();
    const Pagador &p = t.pagador;
    v[QLatin1String("tipoInscricaoPagador")] = TipoInscricao(p.documento);
    v[QLatin1String("inscricaoPagador")] = SomenteNumeros(p.documento);
    v[QLatin1String("nomePagador")] = p.nome;
    v[QLatin1String("endereco")] = p.endereco;
    v[QLatin1String("bairro")] = p.bairro;
    v[QLatin1String("cep")] = SomenteNumeros(p.cep);
    v[QLatin1String("cidade")] = p.cidade;
    v[QLatin1String("uf")] = p.uf;
}

} // namespace Cnab
