<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>vixdida::app::AboutWindow</name>
    <message>
        <source>关于vixdida</source>
        <translation>About vixdida</translation>
    </message>
    <message>
        <source>vix_didaV1.1
中国象棋 人机对弈
反馈：项目的问题列表</source>
        <translation>vix_didaV1.1
Xiangqi vs. the computer
Feedback: the issue list</translation>
    </message>
    <message>
        <source>主页：见源码 README</source>
        <translation>Home: see the README</translation>
    </message>
</context>
<context>
    <name>vixdida::app::HelpWindow</name>
    <message>
        <source>vixdida使用说明</source>
        <translation>vixdida: how to play</translation>
    </message>
    <message>
        <source>亲,不会要认真看噢 ！</source>
        <translation>New here? Read this carefully!</translation>
    </message>
</context>
<context>
    <name>vixdida::app::MainWindow</name>
    <message>
        <source>先点我..(&amp;F)</source>
        <translation>&amp;First, click me..</translation>
    </message>
    <message>
        <source>再来一局</source>
        <translation>One more game</translation>
    </message>
    <message>
        <source>Zzz..退出(&amp;X)</source>
        <translation>Zzz.. E&amp;xit</translation>
    </message>
    <message>
        <source>亲,要干嘛呢..(&amp;E)</source>
        <translation>&amp;Er, what now..</translation>
    </message>
    <message>
        <source>哼哼..(悔棋)</source>
        <translation>Hmph.. (take back)</translation>
    </message>
    <message>
        <source>哈哈..(翻转棋盘)</source>
        <translation>Haha.. (flip the board)</translation>
    </message>
    <message>
        <source>上个厕所(保存棋局)</source>
        <translation>Bathroom break (save the game)</translation>
    </message>
    <message>
        <source>我回来了(读入棋局)</source>
        <translation>I&apos;m back (load a game)</translation>
    </message>
    <message>
        <source>电脑(&amp;V)</source>
        <translation>&amp;Computer</translation>
    </message>
    <message>
        <source>棋颜色(红)</source>
        <translation>Plays Red</translation>
    </message>
    <message>
        <source>棋颜色(黑)</source>
        <translation>Plays Black</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>使用说明</source>
        <translation>How to play</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>着法列表</source>
        <translation>Move list</translation>
    </message>
    <message>
        <source>棋规裁判</source>
        <translation>Referee (xiangqi rules)</translation>
    </message>
    <message>
        <source>强力引擎</source>
        <translation>Strong engine</translation>
    </message>
    <message>
        <source>棋谱(&amp;G)</source>
        <translation>&amp;Record</translation>
    </message>
    <message>
        <source>保存棋谱…</source>
        <translation>Save record…</translation>
    </message>
    <message>
        <source>打开棋谱…</source>
        <translation>Open record…</translation>
    </message>
    <message>
        <source>复制局面 FEN</source>
        <translation>Copy position FEN</translation>
    </message>
    <message>
        <source>粘贴局面/棋谱</source>
        <translation>Paste position/record</translation>
    </message>
    <message>
        <source>第一步</source>
        <translation>First move</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Previous move</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next move</translation>
    </message>
    <message>
        <source>最后一步</source>
        <translation>Last move</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>局势图</source>
        <translation>Score graph</translation>
    </message>
</context>
<context>
    <name>vixdida::app::MessageDialogs</name>
    <message>
        <source>vix_象棋文件（*.xq） (*.xq)</source>
        <translation>vix_xiangqi files [*.xq] (*.xq)</translation>
    </message>
    <message>
        <source>象棋棋谱（*.pgn） (*.pgn)</source>
        <translation>Xiangqi records [*.pgn] (*.pgn)</translation>
    </message>
</context>
<context>
    <name>vixdida::app::ScoreGraphWindow</name>
    <message>
        <source>局势图</source>
        <translation>Score graph</translation>
    </message>
    <message>
        <source>红+%1</source>
        <translation>+%1</translation>
    </message>
    <message>
        <source>黑+%1</source>
        <translation>-%1</translation>
    </message>
    <message>
        <source>着数（电脑走完每一着后的评分）</source>
        <translation>Move (computer&apos;s score, Red up)</translation>
    </message>
</context>
<context>
    <name>vixdida::app::SetupWindow</name>
    <message>
        <source>局面设置</source>
        <translation>Set up a position</translation>
    </message>
    <message>
        <source>不要的棋子：</source>
        <translation>Spare pieces:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>vixdida::app::StartOptionsDialog</name>
    <message>
        <source>开始参数</source>
        <translation>Start options</translation>
    </message>
    <message>
        <source>谁先走</source>
        <translation>Who starts</translation>
    </message>
    <message>
        <source>我先走</source>
        <translation>Me first</translation>
    </message>
    <message>
        <source>电脑先走</source>
        <translation>PC first</translation>
    </message>
    <message>
        <source>自己VS自己</source>
        <translation>Me vs me</translation>
    </message>
    <message>
        <source>电脑VS电脑</source>
        <translation>PC vs PC</translation>
    </message>
    <message>
        <source>先走让子</source>
        <translation>Handicap</translation>
    </message>
    <message>
        <source>不让子</source>
        <translation>None</translation>
    </message>
    <message>
        <source>让单马</source>
        <translation>1 horse</translation>
    </message>
    <message>
        <source>让双马</source>
        <translation>2 horses</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>走棋速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>慢棋级别实在太慢，而且棋力没有提高很多，可以点击“电脑”菜单中的电脑级别选项来更改级别。</source>
        <translation>The Tortoise level is very slow and plays hardly any better. You can change the level in the “Computer” menu.</translation>
    </message>
    <message>
        <source>电脑对局可能比较占用CPU，可以点击“电脑”菜单中的选项来停止。</source>
        <translation>A computer-vs-computer game can keep the CPU busy. You can stop it in the “Computer” menu.</translation>
    </message>
</context>
<context>
    <name>vixdida::game</name>
    <message>
        <source>和棋，重新开始吗？</source>
        <translation>Draw. Start again?</translation>
    </message>
    <message>
        <source>黑胜，重新开始吗？</source>
        <translation>Black wins. Start again?</translation>
    </message>
    <message>
        <source>红胜，重新开始吗？</source>
        <translation>Red wins. Start again?</translation>
    </message>
    <message>
        <source>和棋，差一点点呢!</source>
        <translation>Draw. So close!</translation>
    </message>
    <message>
        <source>黑胜，再来一局吗？</source>
        <translation>Black wins. Another game?</translation>
    </message>
    <message>
        <source>红胜，再来一局吗？</source>
        <translation>Red wins. Another game?</translation>
    </message>
    <message>
        <source>==开始==   </source>
        <translation>==Start==   </translation>
    </message>
    <message>
        <source>信息：</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>电脑思考中，请稍侯……</source>
        <translation>Thinking, please wait…</translation>
    </message>
    <message>
        <source>按 F2 开始新的一局</source>
        <translation>Press F2 for a new game</translation>
    </message>
    <message>
        <source>没有可以保存的局面！</source>
        <translation>There is no position to save!</translation>
    </message>
    <message>
        <source>正在走子，无法翻转！</source>
        <translation>A piece is moving: the board can&apos;t be flipped now!</translation>
    </message>
    <message>
        <source>正在走子，无法悔棋！</source>
        <translation>A piece is moving: no take-back now!</translation>
    </message>
    <message>
        <source>不是dida局面文件或文件已损坏！</source>
        <translation>Not a dida position file, or the file is damaged!</translation>
    </message>
    <message>
        <source>保存失败，文件没有写入！</source>
        <translation>Saving failed: the file was not written!</translation>
    </message>
    <message>
        <source>保存象棋局面文件</source>
        <translation>Save xiangqi position file</translation>
    </message>
    <message>
        <source>打开象棋局面文件</source>
        <translation>Open xiangqi position file</translation>
    </message>
    <message>
        <source>和棋</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>黑胜</source>
        <translation>Black wins</translation>
    </message>
    <message>
        <source>红胜</source>
        <translation>Red wins</translation>
    </message>
    <message>
        <source>该棋子不能出现在这里！</source>
        <translation>This piece can&apos;t stand here!</translation>
    </message>
    <message>
        <source>帅和将都必须在棋盘上！</source>
        <translation>Both generals must be on the board!</translation>
    </message>
    <message>
        <source>红方先走，黑将不能正被将军或与帅照面！</source>
        <translation>Red moves first: Black&apos;s general must not be in check or face Red&apos;s general!</translation>
    </message>
    <message>
        <source>这个局面不能开始对局，放弃修改吗？</source>
        <translation>No game can start from this position. Discard the changes?</translation>
    </message>
    <message>
        <source>保存棋谱</source>
        <translation>Save game record</translation>
    </message>
    <message>
        <source>打开棋谱</source>
        <translation>Open game record</translation>
    </message>
    <message>
        <source>无法读取棋谱文件！</source>
        <translation>Can&apos;t read the game record file!</translation>
    </message>
    <message>
        <source>棋谱文件太大（超过 1 MiB）！</source>
        <translation>The game record file is too large (over 1 MiB)!</translation>
    </message>
    <message>
        <source>不是棋谱文件！</source>
        <translation>Not a game record file!</translation>
    </message>
    <message>
        <source>剪贴板里既不是局面（FEN）也不是棋谱！</source>
        <translation>The clipboard holds neither a position (FEN) nor a game record!</translation>
    </message>
    <message>
        <source>这个局面不能开始对局！</source>
        <translation>No game can start from this position!</translation>
    </message>
    <message>
        <source>要放弃这一步以后的着法，从这里接着走吗？</source>
        <translation>Drop the moves after this one and play on from here?</translation>
    </message>
    <message>
        <source>红方长将作负，黑胜！</source>
        <translation>Red loses by perpetual check: Black wins!</translation>
    </message>
    <message>
        <source>黑方长将作负，红胜！</source>
        <translation>Black loses by perpetual check: Red wins!</translation>
    </message>
    <message>
        <source>红方长捉作负，黑胜！</source>
        <translation>Red loses by perpetual chase: Black wins!</translation>
    </message>
    <message>
        <source>黑方长捉作负，红胜！</source>
        <translation>Black loses by perpetual chase: Red wins!</translation>
    </message>
    <message>
        <source>重复局面，和棋！</source>
        <translation>Repeated position: draw!</translation>
    </message>
    <message>
        <source>六十回合无吃子，和棋！</source>
        <translation>Sixty moves without a capture: draw!</translation>
    </message>
    <message>
        <source>重新开始吗？</source>
        <translation>Start again?</translation>
    </message>
    <message>
        <source>猎豹</source>
        <translation>Cheetah</translation>
    </message>
    <message>
        <source>兔子</source>
        <translation>Rabbit</translation>
    </message>
    <message>
        <source>蜗牛</source>
        <translation>Snail</translation>
    </message>
    <message>
        <source>乌龟</source>
        <translation>Tortoise</translation>
    </message>
    <message>
        <source>提示：%1</source>
        <translation>Hint: %1</translation>
    </message>
    <message>
        <source>棋谱第 %1 行的标签无法识别！</source>
        <translation>The tag on line %1 of the game record can&apos;t be read!</translation>
    </message>
    <message>
        <source>棋谱的起始局面「%1」无法识别！</source>
        <translation>The game record&apos;s starting position “%1” can&apos;t be read!</translation>
    </message>
    <message>
        <source>棋谱第 %1 步「%2」无法识别！</source>
        <translation>Move %1 of the game record, “%2”, can&apos;t be read!</translation>
    </message>
    <message>
        <source>棋谱第 %1 步「%2」不是合法的着法！</source>
        <translation>Move %1 of the game record, “%2”, is not a legal move!</translation>
    </message>
    <message>
        <source>棋谱第 %1 步「%2」可指多步着法，无法确定！</source>
        <translation>Move %1 of the game record, “%2”, fits several moves; can&apos;t tell which!</translation>
    </message>
    <message>
        <source>文件里有 %1 局棋谱，只读入了第一局。</source>
        <translation>The file holds %1 game records; only the first was read.</translation>
    </message>
    <message>
        <source>深度 %1  %2</source>
        <translation>Depth %1
%2</translation>
    </message>
    <message>
        <source>红优 %1</source>
        <translation>Red +%1</translation>
    </message>
    <message>
        <source>黑优 %1</source>
        <translation>Black +%1</translation>
    </message>
    <message>
        <source>均势</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>红方 %1 步杀</source>
        <translation>Red mates in %1</translation>
    </message>
    <message>
        <source>黑方 %1 步杀</source>
        <translation>Black mates in %1</translation>
    </message>
</context>
</TS>
