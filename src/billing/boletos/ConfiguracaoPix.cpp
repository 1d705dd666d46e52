/*
 * Stores and reads the Pix settings in CRM_PIX: one row per receiving bank account, plus the
 * company's row under Empresa. Readers return empty settings while the table is absent, and
 * writers create it first. Gravar and GravarOpcoes write different columns of the same row through
 * UPDATE OR INSERT matching ID_CONTABANCARIA, so saving one keeps the other's values.
 */
#include "billing/boletos/ConfiguracaoPix.h"

#include "data/Connection.h"
#include "funcoes/uPix.h"
#include "system/EsquemaBanco.h"

namespace {

const QString Tabela = QStringLiteral("CRM_PIX");

} // namespace

RecebedorPix ConfiguracaoPix::Ler(Connection &conexao, int idContaBancaria)
{
    if (!EsquemaBanco::TemTabela(conexao, Tabela))
        return {};
    const QVector<QVariant> linha = conexao.selectRow(
        QStringLiteral("SELECT TX_CHAVE, TX_NOME, TX_CIDADE FROM CRM_PIX WHERE ID_CONTABANCARIA = ?"),
        { idContaBancaria });
    // QVector::value gives an empty QVariant past the end, so a missing row yields an all-empty
    // receiver whose preenchido() is false.
    return { linha.value(0).toString().trimmed(), linha.value(1).toString().trimmed(),
        linha.value(2).toString().trimmed() };
}

RecebedorPix ConfiguracaoPix::Recebedor(Connection &conexao, int idContaBancaria)
{
    // Account Empresa skips its own read, which would repeat the fallback query; a row with an
    // empty key falls through to the company's receiver, which may itself be empty.
    if (idContaBancaria != Empresa) {
        const RecebedorPix proprio = Ler(conexao, idContaBancaria);
        if (proprio.preenchido())
            return proprio;
    }
    return Ler(conexao, Empresa);
}

QString ConfiguracaoPix::Gravar(
    Connection &conexao, int idContaBancaria, const RecebedorPix &recebedor, int idUsuario, const QDateTime &momento)
{
    // An empty key clears only the receiver columns instead of deleting the row, so the company
    // row keeps TP_BOLETO and TL_MENSAGEM; with no table or row there is nothing to clear and it
    // succeeds.
    if (recebedor.chave.trimmed().isEmpty()) {
        if (EsquemaBanco::TemTabela(conexao, Tabela)
            && !conexao.execute(QStringLiteral("UPDATE CRM_PIX SET TX_CHAVE = NULL, TX_NOME = NULL, TX_CIDADE = NULL, "
                                               "ID_USUARIO = ?, DT_ATUALIZACAO = ? WHERE ID_CONTABANCARIA = ?"),
                { idUsuario, momento, idContaBancaria }))
            return QStringLiteral("Não foi possível gravar as configurações do Pix.");
        return {};
    }
    // Every check runs before any write, so a refusal leaves the stored row as it was; the key
    // stored is the one ValidarChavePix returns.
    const ChavePix chave = ValidarChavePix(recebedor.chave);
    if (chave.tipo == TipoChavePix::Invalida)
        return chave.erro;
    const QString nome = NormalizarTextoPix(recebedor.nome, LimiteNomePix);
    const QString cidade = NormalizarTextoPix(recebedor.cidade, LimiteCidadePix);
    if (nome.isEmpty())
        return QStringLiteral("Informe o nome do recebedor do Pix.");
    if (cidade.isEmpty())
        return QStringLiteral("Informe a cidade do recebedor do Pix.");
    const bool gravou = EsquemaBanco::GarantirTabela(conexao, Tabela)
        && conexao.execute(QStringLiteral("UPDATE OR INSERT INTO CRM_PIX (ID_CONTABANCARIA, TX_CHAVE, TX_NOME, "
                                          "TX_CIDADE, ID_USUARIO, DT_ATUALIZACAO) VALUES (?, ?, ?, ?, ?, ?) "
                                          "MATCHING (ID_CONTABANCARIA)"),
            { idContaBancaria, chave.chave, nome, cidade, idUsuario, momento });
    return gravou ? QString() : QStringLiteral("Não foi possível gravar as configurações do Pix.");
}

ConfiguracaoPix::Opcoes ConfiguracaoPix::LerOpcoes(Connection &conexao)
{
    if (!EsquemaBanco::TemTabela(conexao, Tabela))
        return {};
    const QVector<QVariant> linha = conexao.selectRow(
        QStringLiteral("SELECT TP_BOLETO, TL_MENSAGEM FROM CRM_PIX WHERE ID_CONTABANCARIA = ?"), { Empresa });
    // Only the stored letter S turns Pix on bank slips on; N, NULL or no row read as off.
    return { linha.value(0).toString() == QLatin1String("S"), linha.value(1).toString() };
}

bool ConfiguracaoPix::GravarOpcoes(Connection &conexao, const Opcoes &opcoes, int idUsuario, const QDateTime &momento)
{
    // A message equal to MensagemPadrao after trimming is stored as NULL, so Mensagem returns the
    // constant itself.
    const QString mensagem = opcoes.mensagem.trimmed() == MensagemPadrao ? QString() : opcoes.mensagem.trimmed();
    return EsquemaBanco::GarantirTabela(conexao, Tabela)
        && conexao.execute(QStringLiteral("UPDATE OR INSERT INTO CRM_PIX (ID_CONTABANCARIA, TP_BOLETO, TL_MENSAGEM, "
                                          "ID_USUARIO, DT_ATUALIZACAO) VALUES (?, ?, ?, ?, ?) "
                                          "MATCHING (ID_CONTABANCARIA)"),
            { Empresa, opcoes.boletos ? QStringLiteral("S") : QStringLiteral("N"),
                mensagem.isEmpty() ? QVariant() : QVariant(mensagem), idUsuario, momento });
}

QString ConfiguracaoPix::Mensagem(Connection &conexao)
{
    const QString propria = LerOpcoes(conexao).mensagem;
    // A blank or whitespace-only message falls back to MensagemPadrao.
    return propria.trimmed().isEmpty() ? MensagemPadrao : propria;
}
