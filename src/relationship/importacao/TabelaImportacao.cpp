/*
 * Holds the import table's fixed field catalogue and its rows of raw text. Campos() builds the
 * list of field name, width and heading once, and its order is the column order. Indice() maps a
 * field name to that position through a hash built from the same list. Each row is a string list
 * with one entry per field, created by acrescentar. definir stores a value whole; valor cuts it to
 * the field's width, and excede compares the full text against the width.
 */
#include "relationship/importacao/TabelaImportacao.h"

#include <QHash>

const QList<TabelaImportacao::Campo> &TabelaImportacao::Campos()
{
    // The lambda runs once, on the first call, and later calls return the same list. The order of
    // this array is the column order, so inserting or moving an entry shifts every column after
    // it.
    static const QList<Campo> campos = [] {
        // Each field's heading as the registry windows caption the field it
        // goes to; a field of several (TX_NOME, TX_NOME_1 ...) numbered on.
        const struct
        {
            const char *nome;
            int largura;
            const char *titulo;
        } lista[] = {
            { "CD_CLIENTE", 10, "Código" },
            { "TP_CLIENTE", 1, "Tipo de Cliente" },
            { "TX_EMPRESA", 60, "Razão Social" },
            { "TX_FANTASIA", 60, "Nome Fantasia" },
            { "TX_NOME", 60, "Nome" },
            { "TX_NOME_1", 60, "Nome 2" },
            { "TX_NOME_2", 60, "Nome 3" },
            { "TX_NOME_3", 60, "Nome 4" },
            { "TX_ENDERECO", 60, "Endereço" },
            { "TX_ENDERECO_1", 60, "Endereço 2" },
            { "TX_ENDERECO_2", 60, "Endereço 3" },
            { "TX_ENDERECO_3", 60, "Endereço 4" },
            { "TX_BAIRRO", 60, "Bairro" },
            { "TX_CIDADE", 60, "Cidade" },
            { "TX_ESTADO", 2, "Estado" },
            { "TX_PAIS", 40, "País" },
            { "TX_CEP", 12, "CEP" },
            { "TX_WEBSITE", 60, "Web Site" },
            { "TX_EMAIL", 60, "E-Mail" },
            { "TX_EMAIL_1", 40, "E-Mail 2" },
            { "TX_EMAIL_2", 40, "E-Mail 3" },
            { "TX_DDD", 5, "DDD" },
            { "TX_TELEFONE", 40, "Telefone" },
            { "TX_DDD_1", 5, "DDD 2" },
            { "TX_TELEFONE_1", 40, "Telefone 2" },
            { "TX_DDD_2", 5, "DDD 3" },
            { "TX_TELEFONE_2", 40, "Telefone 3" },
            { "TX_DDD_3", 5, "DDD 4" },
            { "TX_TELEFONE_3", 40, "Telefone 4" },
            { "TX_CELULAR", 40, "Celular" },
            { "TX_CELULAR_1", 40, "Celular 2" },
            { "TX_CELULAR_2", 40, "Celular 3" },
            { "TX_FAX", 40, "FAX" },
            { "TX_OBSERVACOES", 1000, "Observações" },
            { "TX_OBSERVACOES_1", 1000, "Observações 2" },
            { "TX_OBSERVACOES_2", 1000, "Observações 3" },
            { "TX_CARGO", 40, "Setor / Cargo" },
            { "DT_NASCIMENTO", 10, "Nascimento" },
            { "TX_DOCUMENTO", 20, "Documento" },
            { "TX_CPF", 20, "CPF" },
            { "TX_CI", 15, "RG" },
            { "TX_CNPJ", 18, "CNPJ" },
            { "TX_IE", 20, "Inscrição Estadual" },
            { "TX_REFERENCIA_1", 40, "Referência 1" },
            { "TX_REFERENCIA_2", 40, "Referência 2" },
            { "TX_REFERENCIA_3", 40, "Referência 3" },
            { "TX_PAI_NOME", 60, "Nome do Pai" },
            { "TX_MAE_NOME", 60, "Nome da Mãe" },
            { "TX_NATURALIDADE", 60, "Naturalidade" },
            { "TX_NACIONALIDADE", 60, "Nacionalidade" },
            { "TP_SEXO", 1, "Sexo" },
            { "TX_IMPORTACAO", 20, "Importação" },
            { "VL_LIMITE_CREDITO", 12, "Limite de Crédito" },
            { "DT_CADASTRO", 10, "Data Cadastro" },
            { "TP_SITUACAO", 1, "Situação" },
            { "TP_SELECIONADO", 1, "Sel." },
            { "TX_PERFIL", 255, "Perfil" },
        };
        QList<Campo> c;
        // Names are plain ASCII and go through QLatin1String; headings carry accents, so they are
        // read as UTF-8.
        for (const auto &[nome, largura, titulo] : lista)
            c.append({ QLatin1String(nome), largura, QString::fromUtf8(titulo) });
        return c;
    }();
    return campos;
}

int TabelaImportacao::Indice(const QString &campo)
{
    // Built on the first lookup from Campos(). No name in the list repeats, so each name maps to
    // one position.
    static const QHash<QString, int> indices = [] {
        QHash<QString, int> h;
        for (int i = 0; i < Campos().size(); ++i)
            h.insert(Campos()[i].nome, i);
        return h;
    }();
    // The name is upper-cased first, so "tx_nome" finds TX_NOME. An unknown name gives -1, which
    // valor, excede and definir treat as out of range.
    return indices.value(campo.toUpper(), -1);
}

QString TabelaImportacao::valor(int linha, int coluna) const
{
    // Out-of-range rows or columns give an empty string instead of indexing past the list. This
    // includes -1 from an unknown name.
    if (linha < 0 || linha >= m_linhas.size() || coluna < 0 || coluna >= colunas())
        return {};
    // Only the read value is cut. For example, TX_ESTADO has width 2, so a stored "SPX" reads as
    // "SP" while "SPX" stays in the row.
    return m_linhas[linha][coluna].left(Campos()[coluna].largura);
}

bool TabelaImportacao::excede(int linha, const QString &campo) const
{
    const int coluna = Indice(campo);
    // Indice gives either a valid column or -1, so only the negative case needs checking here.
    if (linha < 0 || linha >= m_linhas.size() || coluna < 0)
        return false;
    // Blanks at the ends are ignored. For TX_ESTADO (width 2), " SP " trims to 2 characters and is
    // not too long, while "SPX" is 3 and is.
    return m_linhas[linha][coluna].trimmed().size() > Campos()[coluna].largura;
}

void TabelaImportacao::definir(int linha, int coluna, const QString &valor)
{
    if (linha < 0 || linha >= m_linhas.size() || coluna < 0 || coluna >= colunas())
        return;
    // The text is kept uncut so that excede can still see that it is too long.
    m_linhas[linha][coluna] = valor;
}

int TabelaImportacao::acrescentar()
{
    QStringList linha;
    // The row is filled with empty strings for every field, so any column index from 0 to
    // colunas()-1 is valid in it.
    linha.resize(colunas());
    m_linhas.append(linha);
    // The new row is the last one. For example, with 3 rows it becomes row 3.
    return linhas() - 1;
}

void TabelaImportacao::remover(int linha)
{
    // A position outside the rows is ignored.
    if (linha >= 0 && linha < m_linhas.size())
        m_linhas.removeAt(linha);
}
