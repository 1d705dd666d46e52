/*
 * Reads a tab-separated text into a TabelaTexto and appends each description that CRM_SEGMENTOS
 * lacks to the segments dataset, all inside one UnidadeTrabalho over that dataset. importarArquivo
 * only opens and reads the file. importar runs the loop, calling existe to query the database and
 * incluir to append and post. Every refusal goes through recusar, which warns the user and returns
 * a result with ok false.
 */
#include "registries/ImportacaoSegmentos.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/TabelaTexto.h"
#include "data/UnidadeTrabalho.h"
#include "framework/services/Services.h"

#include <QFile>

ImportacaoSegmentos::ImportacaoSegmentos(Dataset &segmentos, Progress &progresso)
    : m_segmentos(segmentos)
    , m_progresso(progresso)
{
}

ImportacaoSegmentos::Resultado ImportacaoSegmentos::importarArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return recusar(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(caminho));
    return importar(arquivo.readAll());
}

ImportacaoSegmentos::Resultado ImportacaoSegmentos::importar(const QByteArray &conteudo)
{
    // Tamanho (60) is the same length as the VARCHAR(60) cast used in existe.
    TabelaTexto tabela({ { Coluna, Tamanho } });
    tabela.ler(conteudo);
    if (!tabela.temColuna(Coluna))
        return recusar(SemColuna);

    Resultado resultado;
    resultado.linhas = tabela.registros();
    UnidadeTrabalho unidade(*m_segmentos.connection(), { &m_segmentos });
    m_progresso.start(Mensagem, resultado.linhas);
    bool falhou = false;
    for (int linha = 0; linha < resultado.linhas; ++linha) {
        const QString descricao = tabela.texto(linha, Coluna);
        // After the first failed insert no further rows are written. The loop still runs to the
        // end so the progress completes, and the unit of work is then not confirmed.
        if (!falhou && !descricao.isEmpty() && !existe(descricao)) {
            falhou = !incluir(descricao);
            if (!falhou)
                ++resultado.incluidos;
        }
        m_progresso.advance();
        m_progresso.setText(descricao);
    }
    m_progresso.finish();
    if (falhou || !unidade.confirmar())
        return recusar(FalhaGravacao);
    return resultado;
}

bool ImportacaoSegmentos::existe(const QString &descricao) const
{
    // "=" ignores trailing blanks; the length makes the match exact.
    bool ok = false;
    const QVector<QVariant> linha = m_segmentos.connection()->selectRow(
        QStringLiteral("SELECT COUNT(*) FROM CRM_SEGMENTOS WHERE TX_DESCRICAO = ? "
                       "AND CHAR_LENGTH(TX_DESCRICAO) = CHAR_LENGTH(CAST(? AS VARCHAR(60)))"),
        { descricao, descricao }, &ok);
    // A failed query reads as "not there", so incluir is tried for that description.
    return ok && linha.value(0).toInt() > 0;
}

bool ImportacaoSegmentos::incluir(const QString &descricao)
{
    if (!m_segmentos.append())
        return false;
    if (m_segmentos.setValue(Coluna, descricao) && m_segmentos.post())
        return true;
    // A refused value or post is cancelled so the dataset is not left holding a half-filled
    // appended row.
    m_segmentos.cancel();
    return false;
}

ImportacaoSegmentos::Resultado ImportacaoSegmentos::recusar(const QString &mensagem) const
{
    Services::prompter().message(MessageType::Warning, mensagem);
    Resultado resultado;
    resultado.ok = false;
    return resultado;
}
