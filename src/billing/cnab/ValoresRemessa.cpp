#include "billing/cnab/ValoresRemessa.h"

#include "funcoes/uFuncoes.h"

namespace Cnab {

namespace {

// 1 for a CPF, 2 for a CNPJ.
QString TipoInscricao(const QString &documento)
{
    return SomenteNumeros(documento).size() == 11 ? QStringLiteral("1") : QStringLiteral("2");
}

} // namespace

Valores ValoresBeneficiario(const Remessa &r, const char *banco, const char *nomeBanco)
{
    const Beneficiario &b = r.beneficiario;
    return {
        { QStringLiteral("banco"), QString::fromLatin1(banco) },
        { QStringLiteral("nomeBanco"), QString::fromLatin1(nomeBanco) },
        { QStringLiteral("agencia"), SomenteNumeros(b.agencia) },
        { QStringLiteral("agenciaDv"), b.agenciaDv },
        { QStringLiteral("conta"), SomenteNumeros(b.conta) },
        { QStringLiteral("contaDv"), b.contaDv },
        { QStringLiteral("convenio"), b.convenio },
        { QStringLiteral("convenio2"), b.convenio },
        { QStringLiteral("carteira"), b.carteira },
        { QStringLiteral("variacaoCarteira"), b.variacaoCarteira },
        { QStringLiteral("nomeEmpresa"), b.nome },
        { QStringLiteral("tipoInscricao"), TipoInscricao(b.documento) },
        { QStringLiteral("inscricao"), SomenteNumeros(b.documento) },
        { QStringLiteral("geracao"), r.geracao },
        { QStringLiteral("hora"), r.hora },
        { QStringLiteral("sequencia"), qint64(r.sequencia) },
    };
}

void ValoresTitulo(const TituloRemessa &t, const char *movimento, Valores &v)
{
    v[QStringLiteral("movimento")] = QString::fromLatin1(movimento);
    v[QStringLiteral("nossoNumero")] = t.nossoNumero;
    v[QStringLiteral("seuNumero")] = t.seuNumero;
    v[QStringLiteral("idRecebimento")] = t.idRecebimento;
    v[QStringLiteral("vencimento")] = t.vencimento;
    v[QStringLiteral("valor")] = t.valor;
    v[QStringLiteral("emissao")] = t.emissao;
    v[QStringLiteral("juros")] = t.jurosPorDia;
    const bool desconto = t.desconto > Money();
    v[QStringLiteral("dataDesconto")] = desconto ? t.dataDesconto : QDate();
    v[QStringLiteral("desconto")] = t.desconto;
    v[QStringLiteral("diasProtesto")] = qint64(t.diasProtesto);
    v[QStringLiteral("diasBaixa")] = qint64(t.diasBaixa);
    const bool multa = t.multa > Money();
    v[QStringLiteral("multa")] = t.multa;
    v[QStringLiteral("dataMulta")] = multa ? (t.dataMulta.isValid() ? t.dataMulta : t.vencimento.addDays(1)) : QDate();
    const Pagador &p = t.pagador;
    v[QStringLiteral("tipoInscricaoPagador")] = TipoInscricao(p.documento);
    v[QStringLiteral("inscricaoPagador")] = SomenteNumeros(p.documento);
    v[QStringLiteral("nomePagador")] = p.nome;
    v[QStringLiteral("endereco")] = p.endereco;
    v[QStringLiteral("bairro")] = p.bairro;
    v[QStringLiteral("cep")] = SomenteNumeros(p.cep);
    v[QStringLiteral("cidade")] = p.cidade;
    v[QStringLiteral("uf")] = p.uf;
}

} // namespace Cnab
