/*
 * Reads tab-separated text into value vectors, one per record, indexed by field position. ler
 * decodes the bytes and splits them into lines. It then maps the header's columns to fields and
 * converts each value through converter. m_valores, m_partes and m_excessos grow in step, so one
 * record index addresses all three. The accessors find a field by name with indice and check the
 * record index before reading. Each ler call resets all state first, so one object can read file
 * after file.
 */
#include "data/TabelaTexto.h"

#include "data/Formats.h"
#include "data/TextoArquivo.h"

#include <QFile>

TabelaTexto::TabelaTexto(QList<Campo> campos)
    : m_campos(std::move(campos))
    , m_presentes(m_campos.size(), false)
    , m_colunas(m_campos.size(), -1)
{
}

QStringList TabelaTexto::linhas(const QString &texto)
{
    // Splitting on LF and then chopping a trailing CR covers both line endings: "a\r\nb\r\n"
    // becomes "a", "b" and a final empty piece, which the next step drops.
    QStringList resultado = texto.split(QLatin1Char('\n'));
    for (QString &linha : resultado) {
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
    }
    if (!resultado.isEmpty() && resultado.last().isEmpty())
        resultado.removeLast();
    return resultado;
}

bool TabelaTexto::lerArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        // Clearing the values makes registros() report 0 after a failed open.
        m_valores.clear();
        m_erro = QStringLiteral("Não foi possível abrir o arquivo %1.").arg(caminho);
        return false;
    }
    return ler(arquivo.readAll());
}

bool TabelaTexto::ler(const QByteArray &conteudo)
{
    m_valores.clear();
    m_partes.clear();
    m_excessos.clear();
    m_erro.clear();
    // These two vectors keep the size set in the constructor; only their contents are reset.
    m_presentes.fill(false);
    m_colunas.fill(-1);
    QStringList texto = linhas(TextoArquivo::decodificar(conteudo));
    // An empty file is not an error: there are no records and no field is marked present.
    if (texto.isEmpty())
        return true;
    // Where each column of the file goes: a field's position or -1.
    const QStringList nomes = texto.takeFirst().split(QLatin1Char('\t'));
    QVector<int> destino(nomes.size(), -1);
    for (qsizetype c = 0; c < nomes.size(); ++c) {
        const int campo = indice(nomes[c].trimmed());
        // Only the first column naming a field is mapped. A duplicate keeps -1 in destino and its
        // values are skipped: the header "Nome\tnome" maps column 0 to Nome and column 1 nowhere.
        if (campo >= 0 && !m_presentes[campo]) {
            destino[c] = campo;
            m_presentes[campo] = true;
            m_colunas[campo] = int(c);
        }
    }
    m_valores.reserve(texto.size());
    for (qsizetype l = 0; l < texto.size(); ++l) {
        QVector<QVariant> registro(m_campos.size());
        QVector<bool> excessos(m_campos.size(), false);
        const QStringList partes = texto[l].split(QLatin1Char('\t'));
        // Values past the header's columns are ignored. A short line leaves its later fields null,
        // and faltaNaLinha detects that through m_partes.
        for (qsizetype c = 0; c < partes.size() && c < destino.size(); ++c) {
            if (destino[c] < 0)
                continue;
            const Campo &campo = m_campos[destino[c]];
            const QString valor = partes[c].trimmed();
            // Measured on the trimmed text before converter cuts it: a 12-character value in a
            // field of width 10 is flagged and kept as its first 10 characters.
            excessos[destino[c]] = campo.tipo == Tipo::Texto && campo.largura > 0 && valor.size() > campo.largura;
            // The header is line 1.
            if (!converter(valor, campo, int(l) + 2, registro[destino[c]])) {
                // The first bad value drops every record read so far, so the three vectors stay
                // the same length, all empty.
                m_valores.clear();
                m_partes.clear();
                m_excessos.clear();
                return false;
            }
        }
        m_valores.append(std::move(registro));
        m_partes.append(int(partes.size()));
        m_excessos.append(std::move(excessos));
    }
    return true;
}

bool TabelaTexto::converter(const QString &texto, const Campo &campo, int linha, QVariant &valor)
{
    // Empty text leaves the null QVariant the record was built with, whatever the field's type.
    if (texto.isEmpty())
        return true;
    switch (campo.tipo) {
    case Tipo::Texto:
        valor = campo.largura > 0 ? texto.left(campo.largura) : texto;
        return true;
    case Tipo::Inteiro: {
        bool ok = false;
        const int numero = texto.toInt(&ok);
        if (ok)
            valor = numero;
        else
            m_erro = QStringLiteral("Linha %1: \"%2\" não é um número inteiro válido para o campo %3.")
                         .arg(linha)
                         .arg(texto, campo.nome);
        return ok;
    }
    case Tipo::Data: {
        const QDate data = Formats::parseDate(texto);
        if (data.isValid())
            valor = data;
        else
            m_erro = QStringLiteral("Linha %1: \"%2\" não é uma data válida para o campo %3 (use dd/mm/aaaa).")
                         .arg(linha)
                         .arg(texto, campo.nome);
        return data.isValid();
    }
    }
    return true;
}

bool TabelaTexto::faltaNaLinha(int registro, const QString &campo) const
{
    const int i = indice(campo);
    // A field is missing on a line when its column is at or past the line's value count: column 3
    // on a line with 3 parts. A field with no column at all (-1) is not reported here.
    return i >= 0 && registro >= 0 && registro < registros() && m_colunas[i] >= 0 && m_colunas[i] >= m_partes[registro];
}

bool TabelaTexto::excedeu(int registro, const QString &campo) const
{
    const int i = indice(campo);
    return i >= 0 && registro >= 0 && registro < registros() && m_excessos[registro][i];
}

int TabelaTexto::indice(const QString &campo) const
{
    // Linear search, case-insensitive; the first field with the name wins.
    for (int i = 0; i < m_campos.size(); ++i) {
        if (m_campos[i].nome.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool TabelaTexto::temColuna(const QString &campo) const
{
    const int i = indice(campo);
    return i >= 0 && m_presentes[i];
}

QVariant TabelaTexto::valor(int registro, const QString &campo) const
{
    const int i = indice(campo);
    if (i < 0 || registro < 0 || registro >= m_valores.size())
        return {};
    const QVariant &v = m_valores[registro][i];
    // The variant then holds a QString rather than being invalid, so text callers always get a
    // string-typed value.
    if (v.isNull() && m_campos[i].tipo == Tipo::Texto)
        return QString();
    return v;
}
