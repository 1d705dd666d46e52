#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// The import table of the prospect spreadsheet: text fields of fixed widths
// in a fixed order (CD_CLIENTE ... TX_PERFIL), held in memory while the
// import window is open. Values are read cut to their field's width; the
// whole text is kept, so that a value too long for its field can be told
// (excede). A window shows it through a table model of its own over these
// calls.
class TabelaImportacao
{
public:
    struct Campo
    {
        QString nome;
        int largura;
        QString titulo; // the heading a window shows
    };
    static const QList<Campo> &Campos();
    // The field's position in Campos(); -1 for a name that is not a field.
    static int Indice(const QString &campo);

    int linhas() const { return int(m_linhas.size()); }
    static int colunas() { return int(Campos().size()); }
    QString valor(int linha, int coluna) const;
    QString valor(int linha, const QString &campo) const { return valor(linha, Indice(campo)); }
    // The value set (blanks at the ends aside) is longer than the field.
    bool excede(int linha, const QString &campo) const;
    void definir(int linha, int coluna, const QString &valor);
    void definir(int linha, const QString &campo, const QString &valor) { definir(linha, Indice(campo), valor); }
    // A new empty row at the end; its position.
    int acrescentar();
    void remover(int linha);
    void limpar() { m_linhas.clear(); }

private:
    QVector<QStringList> m_linhas;
};
