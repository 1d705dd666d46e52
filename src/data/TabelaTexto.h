#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// A tab-separated text file read into memory: the first line names the
// columns, every further line holds one record's values in the same order.
// The text is Windows-1252 or UTF-8 (with or without byte-order mark, see
// TextoArquivo); lines end with CR LF or LF. Only the fields given are kept:
// a column whose name is none of them is ignored (names compared without
// surrounding blanks, in any case), a missing column leaves its field empty.
// Values are trimmed and cut to their field's width; integer and date fields
// convert their text ("dd/mm/yyyy"), and a value that does not convert stops
// the reading with a message naming the line and the field.
class TabelaTexto
{
public:
    enum class Tipo { Texto, Inteiro, Data };
    struct Campo
    {
        QString nome;
        int largura = 0; // characters; 0 for no limit (memo)
        Tipo tipo = Tipo::Texto;
    };

    explicit TabelaTexto(QList<Campo> campos);

    // False with erro() set when the file cannot be read or a value does not
    // convert; the records read up to then are dropped.
    bool lerArquivo(const QString &caminho);
    bool ler(const QByteArray &conteudo);
    const QString &erro() const { return m_erro; }

    // Whether the first line named the field.
    bool temColuna(const QString &campo) const;
    // Records read (the header line not counted; an empty line is a record
    // with every field empty).
    int registros() const { return int(m_valores.size()); }
    // Text fields as QString (empty when missing), integers as int and dates
    // as QDate, null when the value was empty.
    QVariant valor(int registro, const QString &campo) const;
    QString texto(int registro, const QString &campo) const { return valor(registro, campo).toString(); }
    // The first line named the field but the record's line ended before its
    // column (a short line): the record says nothing about the field.
    bool faltaNaLinha(int registro, const QString &campo) const;
    // The record's text for the field was longer than its width (and was cut).
    bool excedeu(int registro, const QString &campo) const;

    // The lines of a text, without their ends; the newline closing the last
    // line does not start another one.
    static QStringList linhas(const QString &texto);

private:
    int indice(const QString &campo) const;
    bool converter(const QString &texto, const Campo &campo, int linha, QVariant &valor);

    QList<Campo> m_campos;
    QVector<bool> m_presentes;
    QVector<int> m_colunas; // each field's column in the file; -1 when missing
    QVector<QVector<QVariant>> m_valores;
    QVector<int> m_partes; // the values each record's line held
    QVector<QVector<bool>> m_excessos; // fields cut to their width, by record
    QString m_erro;
};
