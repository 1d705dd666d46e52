#pragma once

#include <QByteArray>
#include <QString>

class Dataset;
class Progress;

// Loads segment descriptions from a tab-separated text file whose first line
// names the columns (TX_DESCRICAO among them; other columns are ignored).
// Each further line with a description that no CRM_SEGMENTOS row has
// exactly (same case) is appended to the segments dataset and posted;
// empty lines and empty descriptions are skipped. Every line advances the
// progress and shows its description. All rows go in one unit of work.
class ImportacaoSegmentos
{
public:
    struct Resultado
    {
        int linhas = 0; // data lines read (the header not counted)
        int incluidos = 0; // segments appended
        bool ok = true; // false: nothing was imported (the user was told)
    };

    static inline const QString Coluna = QStringLiteral("TX_DESCRICAO");
    static constexpr int Tamanho = 60;
    static inline const QString Mensagem = QStringLiteral("Importando Segmentos");
    static inline const QString SemColuna = QStringLiteral(
        "O arquivo não possui a coluna TX_DESCRICAO na primeira linha.\nNenhum segmento foi importado.");
    static inline const QString FalhaGravacao
        = QStringLiteral("Não foi possível gravar os segmentos.\nNenhum segmento foi importado.");

    ImportacaoSegmentos(Dataset &segmentos, Progress &progresso);

    Resultado importarArquivo(const QString &caminho);
    Resultado importar(const QByteArray &conteudo);

private:
    bool existe(const QString &descricao) const;
    bool incluir(const QString &descricao);
    Resultado recusar(const QString &mensagem) const;

    Dataset &m_segmentos;
    Progress &m_progresso;
};
