/*
 * Holds the rows of an import grid against a fixed list of named columns, each with a maximum
 * width. Campos builds that list once and Indice maps a column name, in any case, to its position
 * in it. Rows are lists of strings kept in m_linhas; valor reads a cell cut to its column's width,
 * excede tells whether the trimmed text is longer, and definir, acrescentar and remover edit rows,
 * ignoring positions out of range.
 */
#include "relationship/TabelaImportacao.h"

#include <QHash>

const QList<TabelaImportacao::Campo> &TabelaImportacao::Campos()
{
    // Built on the first call and shared by every later one; C++ makes that first initialisation
    // run once.
    static const QList<Campo> campos = [] {
        // Each pair is a column name and the number of characters valor keeps and excede checks
        // for it.
        const std::pair<const char *, int> lista[] = {
            {"CD_CLIENTE", 10},        {"TP_CLIENTE", 1},         {"TX_EMPRESA", 60},        {"TX_FANTASIA", 60},
            {"TX_NOME", 60},           {"TX_NOME_1", 60},         {"TX_NOME_2", 60},         {"TX_NOME_3", 60},
            {"TX_ENDERECO", 60},       {"TX_ENDERECO_1", 60},     {"TX_ENDERECO_2", 60},     {"TX_ENDERECO_3", 60},
            {"TX_BAIRRO", 60},         {"TX_CIDADE", 60},         {"TX_ESTADO", 2},          {"TX_PAIS", 40},
            {"TX_CEP", 12},            {"TX_WEBSITE", 60},        {"TX_EMAIL", 60},          {"TX_EMAIL_1", 40},
            {"TX_EMAIL_2", 40},        {"TX_DDD", 5},             {"TX_TELEFONE", 40},       {"TX_DDD_1", 5},
            {"TX_TELEFONE_1", 40},     {"TX_DDD_2", 5},           {"TX_TELEFONE_2", 40},     {"TX_DDD_3", 5},
            {"TX_TELEFONE_3", 40},     {"TX_CELULAR", 40},        {"TX_CELULAR_1", 40},      {"TX_CELULAR_2", 40},
            {"TX_FAX", 40},            {"TX_OBSERVACOES", 1000},  {"TX_OBSERVACOES_1", 1000}, {"TX_OBSERVACOES_2", 1000},
            {"TX_CARGO", 40},          {"DT_NASCIMENTO", 10},     {"TX_DOCUMENTO", 20},      {"TX_CPF", 20},
            {"TX_CI", 15},             {"TX_CNPJ", 18},           {"TX_IE", 20},             {"TX_REFERENCIA_1", 40},
            {"TX_REFERENCIA_2", 40},   {"TX_REFERENCIA_3", 40},   {"TX_PAI_NOME", 60},       {"TX_MAE_NOME", 60},
            {"TX_NATURALIDADE", 60},   {"TX_NACIONALIDADE", 60},  {"TP_SEXO", 1},            {"TX_IMPORTACAO", 20},
            {"VL_LIMITE_CREDITO", 12}, {"DT_CADASTRO", 10},       {"TP_SITUACAO", 1},        {"TP_SELECIONADO", 1},
            {"TX_PERFIL", 255},
        };
        QList<Campo> c;
        for (const auto &[nome, largura] : lista)
            c.append({QLatin1String(nome), largura});
        return c;
    }();
    return campos;
}

int TabelaImportacao::Indice(const QString &campo)
{
    // Built once from Campos; the names are upper case, so the argument is upper-cased: "tx_nome"
    // gives 4, an unknown name -1.
    static const QHash<QString, int> indices = [] {
        QHash<QString, int> h;
        for (int i = 0; i < Campos().size(); ++i)
            h.insert(Campos()[i].nome, i);
        return h;
    }();
    return indices.value(campo.toUpper(), -1);
}

QString TabelaImportacao::valor(int linha, int coluna) const
{
    if (linha < 0 || linha >= m_linhas.size() || coluna < 0 || coluna >= colunas())
        return {};
    // A position out of range gives an empty string; otherwise the cell is cut, so "SPX" in
    // TX_ESTADO (width 2) reads "SP".
    return m_linhas[linha][coluna].left(Campos()[coluna].largura);
}

bool TabelaImportacao::excede(int linha, const QString &campo) const
{
    const int coluna = Indice(campo);
    // An unknown field or row counts as not exceeding.
    if (linha < 0 || linha >= m_linhas.size() || coluna < 0)
        return false;
    // Surrounding blanks do not count; "SPX" in TX_ESTADO has 3 characters against 2 and exceeds.
    return m_linhas[linha][coluna].trimmed().size() > Campos()[coluna].largura;
}

void TabelaImportacao::definir(int linha, int coluna, const QString &valor)
{
    // Writes outside the grid are ignored.
    if (linha < 0 || linha >= m_linhas.size() || coluna < 0 || coluna >= colunas())
        return;
    m_linhas[linha][coluna] = valor;
}

int TabelaImportacao::acrescentar()
{
    QStringList linha;
    // The new row has one null string per column.
    linha.resize(colunas());
    m_linhas.append(linha);
    // Returns the index of the row just added.
    return linhas() - 1;
}

void TabelaImportacao::remover(int linha)
{
    // An index out of range is ignored.
    if (linha >= 0 && linha < m_linhas.size())
        m_linhas.removeAt(linha);
}
