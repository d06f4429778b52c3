#!/usr/bin/env zsh
# SPDX-License-Identifier: MIT
# Asks blattwart-check's zsh completion what it offers, as zsh offers it at a Tab: an interactive
# zsh on a pseudo-terminal of its own (zsh/zpty) with the completion on its fpath and compinit
# run, whose compadd writes down every match it is given.
#   zsh -f completion_zsh_test.zsh ZSH_COMPLETION INSTALL_DIR BLATTWART_CHECK
# The cases are those of completion_cases.txt beside it, and a few of zsh's own.
# INSTALL_DIR is where the package installs it below /usr (share/zsh/vendor-completions).
setopt no_unset pipe_fail
export LC_ALL=C
completion=${1:?the zsh completion file} install_dir=${2:?its folder below /usr} check=${3:?blattwart-check}
check=${check:A}
cases=${0:A:h}/completion_cases.txt
zmodload zsh/zpty

work=$(mktemp -d)
trap 'zpty -d shell 2>/dev/null; rm -rf $work' EXIT
# The folder below /usr in this test's own folder: the file is found by the name it is installed by.
mkdir -p $work/usr/$install_dir $work/ordner
cp $completion $work/usr/$install_dir/
cd $work/ordner
touch welle.drw bericht.csv
failures=0
fail() { print -r -- "FAILED: $*"; (( ++failures )); return 0 }

# Debian's zsh looks there for the completions that packages bring.
fpaths=("${(@f)$(zsh -f -c 'print -l $fpath')}")
(( ${fpaths[(Ie)/usr/$install_dir]} )) || fail "zsh does not look in /usr/$install_dir for completions"

# compinit finds the file on fpath and takes it for blattwart-check.
taken=$(HOME=$work zsh -f -c "fpath=(${(q)work}/usr/$install_dir \$fpath); autoload -U compinit; compinit -u -D
                               print -r -- \$_comps[blattwart-check]" 2>$work/compinit.err)
[[ $taken == _blattwart-check ]] || fail "compinit took '$taken' for blattwart-check"
[[ ! -s $work/compinit.err ]] || fail "compinit: $(<$work/compinit.err)"

cat >$work/setup.zsh <<SETUP
exec 2>>${(q)work}/errors
fpath=(${(q)work}/usr/$install_dir \$fpath)
autoload -U compinit && compinit -u -D
# Every match the completion adds, one a line; the calls that only ask compadd to sort (-O, -A,
# -D) add none.
compadd() {
    if [[ \${@[1,(i)(-|--)]} == *-(O|A|D)\\ * ]]; then builtin compadd "\$@"; return; fi
    local -a hits
    builtin compadd -A hits "\$@"
    (( \$#hits )) && print -rl -- \$hits >>${(q)work}/hits
    builtin compadd "\$@"
}
SETUP
: >$work/errors
HOME=$work ZDOTDIR=$work zpty shell zsh -f -i
zpty -w shell "source ${(q)work}/setup.zsh; print -r -- __RE''ADY__"
zpty -r shell ignored '*__READY__*'

# offers EXPECTED LINE: the words a Tab at the end of LINE offers, sorted
offers() {
    local expected=$1 line=$2 ignored got
    : >$work/hits
    zpty -w -n shell "$line"$'\t'
    zpty -w -n shell $'\C-u' # the line given up again
    zpty -w shell "print -r -- __DO''NE__"
    zpty -r shell ignored '*__DONE__*'
    got=$(sort -u $work/hits | tr '\n' ' ')
    got=${got% }
    [[ $got == $expected ]] || fail "blattwart-check ${line#blattwart-check } <Tab> offers '$got', not '$expected'"
}

# The cases that zsh and fish share (after -- every word is a PATH), then zsh's own.
for case in "${(@f)$(grep -v '^#' $cases)}"; do
    offers "${case#*|}" "blattwart-check ${case%%|*}"
done
offers "csv jsonl text xlsx" "blattwart-check --format="
offers "bericht.csv" "blattwart-check --files-from=b"

# Every option the help names is offered, and nothing else.
helped=$("$check" --help | grep -oE '^  (-[[:alnum:]], |    )--[a-z-]+' | grep -oE -- '-{1,2}[[:alnum:]-]+' \
         | sort -u | tr '\n' ' ')
offers "${helped% }" "blattwart-check -"
zpty -d shell
[[ ! -s $work/errors ]] || fail "the completion wrote errors: $(<$work/errors)"
exit $(( failures > 0 ))
