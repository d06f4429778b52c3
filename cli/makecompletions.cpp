// SPDX-License-Identifier: MIT
// Writes blattwart-check's completion for bash, zsh or fish, from the parser's own option table,
// so that the completions can never offer an option the program does not take.
//
//   makecompletions bash|zsh|fish OUTPUT
#include "options.h"

#include <QFile>
#include <QStringList>

#include <cstdio>

using namespace blattwart::cli;

namespace {

// Generates a shell completion script and writes it to the file named on the command line. main
// picks one of three generators by the shell's name. Each walks the same option table and turns an
// option's value kind into what its shell offers after it: file names, the format names, no
// suggestion, or no value at all. A generator returns its whole script as one text, and main takes
// an empty text for an unknown shell.
QString shortOf(const OptionSpec &option) { return QLatin1String("-") + QLatin1Char(option.shortName); }
QString longOf(const OptionSpec &option) { return QLatin1String("--") + QLatin1String(option.longName); }

QString bash()
{
    QStringList words, fileOptions, formatOptions, otherOptions;
    for (const OptionSpec &option : optionTable()) {
        QStringList names;
        if (option.shortName != 0)
            names.append(shortOf(option));
        names.append(longOf(option));
        words += names;
        // Options with a value are also sorted by its kind, since each list becomes a case pattern
        // on the previous word, such as -f|--format. Each kind needs at least one option in the
        // table: an empty list would leave its case branch without a pattern, which bash rejects.
        if (option.value == OptionValue::File)
            fileOptions += names;
        else if (option.value == OptionValue::Format)
            formatOptions += names;
        else if (option.value == OptionValue::Other)
            otherOptions += names;
    }
    // The arg() call with several arguments fills %1 to %5 in one pass, so text put in for one
    // marker is not searched for the next.
    return QStringLiteral(R"(# bash completion for blattwart-check, made from its option table
_blattwart_check()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev= word
    (( COMP_CWORD > 0 )) && prev=${COMP_WORDS[COMP_CWORD-1]}
    # --format=cs reaches here as "--format" "=" "cs"
    if [[ $prev == = && COMP_CWORD -gt 1 ]]; then
        prev=${COMP_WORDS[COMP_CWORD-2]}
    elif [[ $cur == = ]]; then
        prev=${COMP_WORDS[COMP_CWORD-1]}
        cur=
    fi
    # after "--" every word is a PATH
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        [[ $word == -- ]] && { compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- "$cur")); return; }
    done
    case $prev in
        %1) COMPREPLY=($(compgen -W "%2" -- "$cur")); return ;;
        %3) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- "$cur")); return ;;
        %4) COMPREPLY=(); return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "%5" -- "$cur"))
        return
    fi
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen -f -- "$cur"))
}
complete -F _blattwart_check blattwart-check
)")
        .arg(formatOptions.join(u'|'), formatNames().join(u' '), fileOptions.join(u'|'), otherOptions.join(u'|'),
             words.join(u' '));
}

QString zsh()
{
    // -s lets zsh complete bundled short options, -S stops offering options after "--". Every line
    // but the last ends in a backslash, as all the specs are arguments of one _arguments call.
    QString script = QStringLiteral("#compdef blattwart-check\n# zsh completion for blattwart-check, made from its option table\n_arguments -s -S \\\n");
    for (const OptionSpec &option : optionTable()) {
        QString action;
        switch (option.value) {
        case OptionValue::None: break;
        case OptionValue::File: action = QStringLiteral(":file:_files"); break;
        case OptionValue::Format: action = QStringLiteral(":format:(") + formatNames().join(u' ') + u')'; break;
        // The action is a lone space: zsh then shows the hint "value" and offers no matches.
        case OptionValue::Other: action = QStringLiteral(":value: "); break;
        }
        const bool value = option.value != OptionValue::None;
        // The summary ends up inside brackets and single quotes, so a ] or a ' in a table row
        // would break the spec.
        const QString summary = u'[' + QLatin1String(option.summary) + u']';
        // The braces stand outside the quotes, so zsh expands them into one spec for each name:
        // '(-f --format)'{-f+,--format=}'[...]'. The names in parentheses keep one form from being
        // offered once the other is on the line. "+" and "=" allow the value in the same word or
        // in the next.
        if (option.shortName != 0)
            script += QStringLiteral("    '(%1 %2)'{%1%3,%2%4}'%5%6' \\\n")
                          .arg(shortOf(option), longOf(option), value ? QStringLiteral("+") : QString(),
                               value ? QStringLiteral("=") : QString(), summary, action);
        else
            script += QStringLiteral("    '%1%2%3%4' \\\n")
                          .arg(longOf(option), value ? QStringLiteral("=") : QString(), summary, action);
    }
    return script + QStringLiteral("    '*:PATH:_files'\n");
}

QString fish()
{
    QString script = QStringLiteral("# fish completion for blattwart-check, made from its option table\n");
    for (const OptionSpec &option : optionTable()) {
        script += QStringLiteral("complete -c blattwart-check");
        if (option.shortName != 0)
            script += QStringLiteral(" -s ") + QLatin1Char(option.shortName);
        script += QStringLiteral(" -l ") + QLatin1String(option.longName);
        // -r demands a value and -F offers files for it; -x demands one and keeps files out, so
        // that only the words of -a, if there are some, are offered.
        switch (option.value) {
        case OptionValue::None: break;
        case OptionValue::File: script += QStringLiteral(" -r -F"); break;
        case OptionValue::Format: script += QStringLiteral(" -x -a '") + formatNames().join(u' ') + u'\''; break;
        case OptionValue::Other: script += QStringLiteral(" -x"); break;
        }
        script += QStringLiteral(" -d '") + QLatin1String(option.summary) + QStringLiteral("'\n");
    }
    return script;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: makecompletions bash|zsh|fish OUTPUT\n", stderr);
        return 64;
    }
    const QByteArray shell = argv[1];
    const QString script = shell == "bash" ? bash() : shell == "zsh" ? zsh() : shell == "fish" ? fish() : QString();
    if (script.isEmpty()) {
        std::fprintf(stderr, "makecompletions: unknown shell '%s'\n", argv[1]);
        return 64;
    }
    QFile file(QFile::decodeName(argv[2]));
    // The flush belongs to the test: write() may only fill QFile's buffer, and a full disk then
    // shows up when the buffer goes out.
    if (!file.open(QIODevice::WriteOnly) || file.write(script.toUtf8()) < 0 || !file.flush()) {
        std::fprintf(stderr, "makecompletions: %s: %s\n", argv[2], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
