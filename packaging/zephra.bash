# bash completion for zephra: the dialogue's options and the names they take (adapters,
# presentations, folders, units), the export verb with its options, formats, spacings, trailing
# edges, chord units and papers, the describe verb with its options, and the ribs and foam verbs
# with their options, blends, length units, files and papers. Installed as
# share/bash-completion/completions/zephra, where bash-completion loads it on first use; its
# helpers (_init_completion, _filedir) come from there.
# shellcheck disable=SC2207  # compgen's words are split into COMPREPLY on purpose

# A length, then perhaps its unit: 200 -> 200mm 200cm 200in.
_zephra_length()
{
    [[ $1 =~ ^[0-9]*\.?[0-9]+$ ]] && COMPREPLY=($(compgen -W "${1}mm ${1}cm ${1}in" -- "$1"))
}

_zephra()
{
    local cur prev words cword split
    _init_completion -s || return

    local dialogue_options='--adapter --display --save-screens --save-coordinates
        --save-templates --template-unit -h --help -V --version'
    local export_options='-o --output -d --directory --format --points --spacing
        --trailing-edge --chord --paper --decimals -h --help'
    local describe_options='--json --trailing-edge -h --help'
    local panel_options='--root --tip --root-chord --tip-chord --span --sweep --washout
        --twist-axis --kerf --points -o --output --paper -h --help'
    local ribs_options="$panel_options --ribs --blend --sheeting --spar"
    local foam_options="$panel_options --tower-gap --feed --lead-in"

    # zephra ribs|foam [options]: a section is a designation or a coordinate file.
    if ((cword > 1)) && [[ ${words[1]} == ribs || ${words[1]} == foam ]]; then
        case $prev in
            --root | --tip | -o | --output)
                _filedir
                return
                ;;
            --root-chord | --tip-chord | --span | --sweep | --kerf | --sheeting | --tower-gap | \
                --lead-in)
                _zephra_length "$cur"
                return
                ;;
            --blend)
                [[ ${words[1]} == ribs ]] && COMPREPLY=($(compgen -W 'ruled parametric' -- "$cur"))
                return
                ;;
            --paper)
                COMPREPLY=($(compgen -W 'a4 letter a3' -- "$cur"))
                return
                ;;
            --ribs | --washout | --twist-axis | --points | --spar | --feed | -h | --help)
                return
                ;;
        esac
        $split && return
        if [[ $cur == -* ]]; then
            local verb_options=$ribs_options
            [[ ${words[1]} == foam ]] && verb_options=$foam_options
            COMPREPLY=($(compgen -W "$verb_options" -- "$cur"))
        fi
        return
    fi

    # zephra describe DESIGNATION... [options]: designations are not completed.
    if ((cword > 1)) && [[ ${words[1]} == describe ]]; then
        case $prev in
            --trailing-edge)
                COMPREPLY=($(compgen -W 'open closed' -- "$cur"))
                return
                ;;
            -h | --help)
                return
                ;;
        esac
        $split && return
        [[ $cur == -* ]] && COMPREPLY=($(compgen -W "$describe_options" -- "$cur"))
        return
    fi

    # The verb comes first: zephra export DESIGNATION... [options].
    if ((cword > 1)) && [[ ${words[1]} == export ]]; then
        case $prev in
            -o | --output)
                _filedir
                return
                ;;
            -d | --directory)
                _filedir -d
                return
                ;;
            --format)
                COMPREPLY=($(compgen -W 'selig lednicer csv pdf svg dxf' -- "$cur"))
                return
                ;;
            --spacing)
                COMPREPLY=($(compgen -W 'cosine uniform' -- "$cur"))
                return
                ;;
            --trailing-edge)
                COMPREPLY=($(compgen -W 'open closed' -- "$cur"))
                return
                ;;
            --chord)
                _zephra_length "$cur"
                return
                ;;
            --paper)
                COMPREPLY=($(compgen -W 'a4 letter a3' -- "$cur"))
                return
                ;;
            --points | --decimals | -h | --help)
                return
                ;;
        esac
        $split && return
        [[ $cur == -* ]] && COMPREPLY=($(compgen -W "$export_options" -- "$cur"))
        return
    fi

    case $prev in
        --adapter)
            COMPREPLY=($(compgen -W 'vga mcga ega ega-mono cga hercules olivetti-cga
                olivetti-ega olivetti-vga mda' -- "$cur"))
            return
            ;;
        --display)
            COMPREPLY=($(compgen -W 'auto sixel kitty text none' -- "$cur"))
            return
            ;;
        --save-screens | --save-coordinates | --save-templates)
            _filedir -d
            return
            ;;
        --template-unit)
            COMPREPLY=($(compgen -W 'in mm cm' -- "$cur"))
            return
            ;;
        -h | --help | -V | --version)
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$dialogue_options" -- "$cur"))
    elif ((cword == 1)); then
        COMPREPLY=($(compgen -W 'export describe ribs foam' -- "$cur"))
    fi
} &&
    complete -F _zephra zephra
